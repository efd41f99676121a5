#pragma once

#include <array>

#include "game/ui/GamePop.h"

namespace rt {
class Button;
class Image;
class Quad;
class TextField;
class TouchEvent;
}  // namespace rt

namespace tolka {

class Game;
class ItemObj;

// The pre-game popup: eight item cells with their gold prices, the picture and description of
// the item last touched, a tip line, and the start button. What is selected is shown as already
// spent in the top bar; the play screen reads the selection when the game starts.
class PopReady : public GamePop {
  public:
    // Items 0..5 are bought here; 6 (Undo) and 7 (Pass) only in a game.
    static constexpr int ITEM_COUNT = 6;
    static constexpr int CELL_COUNT = 8;
    static constexpr int FIX = 0;
    static constexpr int MAX_TIME = 3;
    static constexpr int START_FRUIT = 4;
    static constexpr int UNDO = 6;
    static constexpr int PASS = 7;
    // The first item picture of the item clip; frames 0..9 are the start fruits of the stages.
    static constexpr int ITEM_IMG_FIRST = 10;
    static constexpr std::array<int, CELL_COUNT> PRICES = {900, 800, 700, 900, 0, 700, 200, 200};
    static constexpr std::array<int, 10> START_FRUIT_PRICES = {100, 200, 300, 400, 500,
                                                               600, 700, 800, 900, 1000};
    // Where the start and stage-ranking buttons rest, and the backdrop's opacity.
    static constexpr float START_Y = 668;
    static constexpr float RANK_Y = 695;
    static constexpr float BACKDROP_ALPHA = 0.6f;

    explicit PopReady(Game& game);
    ~PopReady() override;

    // Builds the content; reports to Game when done.
    void drawScreen() override;
    // Opens; the datum is the animate flag (true unless given false).
    void init(const std::any& data) override;
    using GamePop::init;
    // Stops listening and closes; invisible 0.3 s later.
    void hide() override;

    bool getActiveItem(int index) const;
    void setActiveItem(int index, bool active);
    // The gold price of an item; the start fruit's follows the stage being played.
    int getItemPrice(int item) const;
    // The frame of the item picture clip.
    int getItemImgIdx(int item) const;
    // The stage whose start fruit is offered: the map's stage, or the progress in survival
    // (the last stage's once every stage is cleared).
    static int startFruitStage();
    // The gold of everything selected.
    int selectedPrice() const;

    // A touch on a cell: describe it, and select or unselect what may be bought.
    void selectItem(int item);
    // The start button.
    void start();

    ItemObj* cell(int item) const { return _cells[item]; }
    int shownItem() const { return _shownItem; }
    rt::Button* startBtn() const { return _startBtn; }
    rt::Button* rankBtn() const { return _rankBtn; }
    rt::Button* backBtn() const { return _backBtn; }
    rt::TextField* descTxt() const { return _descTxt; }
    rt::TextField* tipTxt() const { return _tipTxt; }

  private:
    void showItem(int item);
    void onCellTouch(rt::TouchEvent& event);
    void listen(bool on);

    Game& _game;
    bool _drawn = false;
    std::array<bool, ITEM_COUNT> _activeItems{};
    int _shownItem = 0;
    rt::Quad* _backdrop = nullptr;
    rt::Sprite* _panel = nullptr;
    std::array<ItemObj*, CELL_COUNT> _cells{};
    rt::Image* _bigPicture = nullptr;
    rt::TextField* _nameTxt = nullptr;
    rt::TextField* _descTxt = nullptr;
    rt::TextField* _tipTxt = nullptr;
    rt::Button* _startBtn = nullptr;
    rt::Button* _rankBtn = nullptr;
    rt::Button* _backBtn = nullptr;
};

}  // namespace tolka
