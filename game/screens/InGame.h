#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/manager/PlayRecord.h"
#include "game/objects/ItemPrompt.h"
#include "game/objects/Motion.h"
#include "game/play/PlaySession.h"
#include "game/play/SwipeDetector.h"
#include "game/screens/GameScreen.h"
#include "runtime/anim/Timer.h"

namespace rt {
class Button;
class Image;
class MovieClip;
class TouchEvent;
}  // namespace rt

namespace tolka {

class Game;
class BlockLayer;
class ClearTxt;
class GameCharSlot;
class PlayHud;
class PlaySigns;
class PopupLayer;
class PopPause;
class PopResult;

// The play screen: one game from its item prompts through ready / go, play, the three ends,
// the Remove item, the continue offer and the result, to leaving. The rules live in
// PlaySession; this screen feeds it input and time and animates what it reports.
class InGame : public GameScreen {
  public:
    static constexpr int END_TIME_UP = 0;
    static constexpr int END_OUT_OF_MOVES = 1;
    static constexpr int END_CLEAR = -1;
    // Item prompts.
    static constexpr int PROMPT_FIX = ItemPrompt::FIX;
    static constexpr int PROMPT_REMOVE = ItemPrompt::REMOVE;
    static constexpr int PROMPT_START_FRUIT = ItemPrompt::START_FRUIT;
    // What a bought continue gives back to the clock.
    static constexpr int CONTINUE_TIME_MS = 10000;

    explicit InGame(Game& game);
    ~InGame() override;

    void drawScreen() override;
    void initialize() override;
    void disposeTemporarily() override;
    void pauseGame() override;
    void keyDown(rt::KeyboardEvent& event) override;

    // The flow.
    void resumeGame();
    void continueGame();
    void noContinueGame();
    void gotoHome();
    void gotoRestart();
    void gotoClear();
    void readyGameover(int code);
    void showPopResult();

    // The board.
    void moveAllBlock(Direction direction);
    void actPlusBlock(int kind);
    void pressUndo();
    void pressPass();

    // The items of the next set-up instead of the pre-game popup's selection (headless runs).
    void setItemOverride(std::optional<std::array<bool, 6>> items) { _itemOverride = items; }
    // Replaces the board (stored values row by row) and the fixed cell (headless runs).
    void setBoard(const std::array<int, PlayConst::CELLS>& values);
    void setFixed(Cell cell);

    const PlaySession& session() const { return _session; }
    // Where the server client plugs in the save of a game's outcome.
    PlayRecord& record() { return _record; }
    bool playing() const { return _playFlag; }
    bool touchFlag() const { return _touchFlag; }
    bool clearFlag() const { return _clearFlag; }
    BlockLayer* blocks() const { return _blocks; }
    PopupLayer* popups() const { return _popups; }
    PopPause* popPause() const { return _popPause; }
    PopResult* popResult() const { return _popResult; }
    rt::Button* undoBtn() const { return _undoBtn; }
    rt::Button* passBtn() const { return _passBtn; }
    rt::Button* pauseBtn() const { return _pauseBtn; }
    rt::Image* background() const { return _bg; }
    // The item prompt waiting for a cell pick, -1 for none.
    int prompt() const { return _prompter->waiting(); }
    PlaySigns* signs() const { return _signs; }
    rt::MovieClip* feverBg() const { return _feverBg; }
    rt::MovieClip* warningBg() const { return _warningBg; }
    PlayHud* hud() const { return _hud; }
    GameCharSlot* charSlot(int i) const { return _charSlots[i]; }

  private:
    using Step = void (InGame::*)();

    void buildHud();
    void buildOverlays();
    void layoutByMode();
    void initGame();
    void setupCharacters(PlaySession::Setup& setup);
    bool item(int index) const;

    void onBackgroundTouch(rt::TouchEvent& event);
    void pickCell(float x, float y);
    void useItemAni(int prompt);
    void afterFix();
    void readySequence();
    // Go: shown, then the start (first or resume) 0.9 s later.
    void goFirst();
    void goResume();
    void goStep();
    void startFirst();
    void startResume();
    void startPlay();
    void afterMoveBlock();
    Cell makeRandBlock(int level = -1);
    void showSpawn(Cell cell);
    void activeTouch();
    void removeAround(Cell cell);
    void endPlay();
    // The end step of the last end (_endCode).
    void endStep();
    void leave(bool restart);
    // Hands a save to the server client.
    static void send(const GameSave& save);

    void timerHandler();
    void onFrame();
    void startFever(bool continueFever);
    void endFever();
    void startWarning();
    void endWarning();
    void refreshScore();
    void refreshButtons();
    void placeCharacters();

    // Calls a step after a delay unless a new game was set up or the screen was left meanwhile.
    template <Step S>
    void later(double seconds);
    std::int64_t now() const;

    Game& _game;
    PlaySession _session;
    PlayRecord _record;
    SwipeDetector _swipe;
    rt::Timer _timer;
    std::optional<std::array<bool, 6>> _itemOverride;
    bool _drawn = false;
    unsigned _flowGen = 0;

    bool _playFlag = false;
    bool _touchFlag = false;
    bool _clearFlag = false;
    bool _continueFlag = false;
    bool _conMoveItem = false;
    bool _reserveFeverFlag = false;
    bool _warning = false;
    int _endCode = END_CLEAR;
    float _rockAngle = 0;

    rt::Image* _bg = nullptr;
    rt::MovieClip* _feverBg = nullptr;
    rt::Image* _boardBg = nullptr;
    PlayHud* _hud = nullptr;
    std::array<GameCharSlot*, 2> _charSlots{};
    BlockLayer* _blocks = nullptr;
    rt::MovieClip* _warningBg = nullptr;
    rt::MovieClip* _feverTxt = nullptr;
    Motion _feverSlide;  // made once: starting fever allocates nothing
    rt::Button* _undoBtn = nullptr;
    rt::Button* _passBtn = nullptr;
    rt::Button* _pauseBtn = nullptr;
    ItemPrompt* _prompter = nullptr;
    PopupLayer* _popups = nullptr;
    PlaySigns* _signs = nullptr;
    ClearTxt* _clearTxt = nullptr;
    PopResult* _popResult = nullptr;
    PopPause* _popPause = nullptr;
};

}  // namespace tolka
