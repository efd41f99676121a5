#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/manager/PlayRecord.h"
#include "game/objects/ItemPrompt.h"
#include "game/objects/Motion.h"
#include "game/play/PlayFlow.h"
#include "game/play/PlaySession.h"
#include "game/play/SwipeDetector.h"
#include "game/screens/GameScreen.h"
#include "runtime/anim/Timer.h"
#include "runtime/textures/Texture.h"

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
// PlaySession and the course of the game in PlayFlow; this screen feeds them input and the
// runtime's time, and shows what they report.
class InGame : public GameScreen {
  public:
    // Item prompts.
    static constexpr int PROMPT_FIX = PlayFlow::PROMPT_FIX;
    static constexpr int PROMPT_REMOVE = PlayFlow::PROMPT_REMOVE;
    static constexpr int PROMPT_START_FRUIT = PlayFlow::PROMPT_START_FRUIT;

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
    const PlayFlow& flow() const { return _flow; }
    // Where the server client plugs in the save of a game's outcome.
    PlayRecord& record() { return _record; }
    bool playing() const { return _flow.playing(); }
    bool touchFlag() const { return _flow.boardReady(); }
    bool clearFlag() const { return _flow.cleared(); }
    BlockLayer* blocks() const { return _blocks; }
    PopupLayer* popups() const { return _popups; }
    PopPause* popPause() const { return _popPause; }
    PopResult* popResult() const { return _popResult; }
    rt::Button* undoBtn() const { return _undoBtn; }
    rt::Button* passBtn() const { return _passBtn; }
    rt::Button* pauseBtn() const { return _pauseBtn; }
    rt::Image* background() const { return _bg; }
    // The item prompt waiting for a cell pick, -1 for none.
    int prompt() const { return _flow.prompt(); }
    PlaySigns* signs() const { return _signs; }
    rt::MovieClip* feverBg() const { return _feverBg; }
    rt::MovieClip* warningBg() const { return _warningBg; }
    PlayHud* hud() const { return _hud; }
    GameCharSlot* charSlot(int i) const { return _charSlots[i]; }

  private:
    void buildHud();
    void buildOverlays();
    void layoutByMode();
    void initGame();
    void setupCharacters(PlaySession::Setup& setup);
    bool item(int index) const;

    // Shows what the flow reports, then waits for its next step.
    void present(const PlayFlow::Outcome& outcome);
    void show(PlayFlow::Cue cue);
    // Hands a step back to the flow after its delay, with a ticket the flow checks.
    void later(const PlayFlow::Delay& delay);
    // A sound after a delay, unless a new game was set up or the screen was left meanwhile.
    template <int SOUND>
    void soundLater(rt::Millis ms);

    void onBackgroundTouch(rt::TouchEvent& event);
    void pickCell(float x, float y);
    void startSpawns();
    void afterMoveBlock();
    Cell makeRandBlock(int level = -1);
    void showSpawn(Cell cell);
    void removeAround(Cell cell);
    void showClear();
    void showPopResult();
    void leave(bool restart);
    // Hands a save to the server client.
    static void send(const GameSave& save);

    void showClock();
    void onFrame();
    void showFever();
    void endFever();
    void showWarning(bool on);
    void refreshScore();
    void refreshButtons();
    void placeCharacters();

    std::int64_t now() const;

    Game& _game;
    PlaySession _session;
    PlayFlow _flow{_session};
    PlayRecord _record;
    SwipeDetector _swipe;
    rt::Timer _timer;
    std::optional<std::array<bool, 6>> _itemOverride;
    bool _drawn = false;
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
    // Both looks of undo and pass, found once: refreshing them allocates nothing.
    std::array<rt::TexturePtr, 4> _buttonLooks{};
    ItemPrompt* _prompter = nullptr;
    PopupLayer* _popups = nullptr;
    PlaySigns* _signs = nullptr;
    ClearTxt* _clearTxt = nullptr;
    PopResult* _popResult = nullptr;
    PopPause* _popPause = nullptr;
};

}  // namespace tolka
