#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/manager/CharMgr.h"
#include "game/ui/GamePop.h"

namespace rt {
class Button;
class Quad;
class TextField;
}  // namespace rt

namespace tolka {

class Game;
class CharShopObj;
class CharSlotObj;
class PopCharDesc;
class PopCharUse;
class ScrollSprite;

// The character shop: the catalogue in a dragged grid in display order, the two equip slots, the
// second slot's purchase, both draws with their odds, and the equip request on leaving when a
// slot changed. Full screen, below the top bar.
class PopCharShop : public GamePop {
  public:
    static constexpr int COLUMNS = 8;
    static constexpr int ROWS = 3;
    static constexpr float COLUMN_STEP = 97;
    static constexpr float ROW_STEP = 108;
    static constexpr float GRID_WIDTH = 389;
    static constexpr float GRID_HEIGHT = 320;
    static constexpr float DRAW_Y = 693;

    explicit PopCharShop(Game& game);
    ~PopCharShop() override;

    // Builds the shop once, listens to the catalogue's changes and reports to Game.
    void drawScreen() override;
    // Opens; the datum is the animate flag. Remembers both slots and forgets the last draw.
    void init(const std::any& data) override;
    using GamePop::init;
    // Stops listening and closes (invisible 0.3 s later); sends the equip request when a slot
    // differs from what it held at opening.
    void hide() override;

    // The detail popup of an entry (fromGrid: the entry is in no slot).
    void showDesc(CharData& entry, bool fromGrid);
    // The slot chooser for an entry.
    void askUsedChar(CharData& entry);
    void useChar(int slot, CharData& entry);
    void unusedChar(CharData& entry);
    // Redraws the slots here and in the chooser when it is open.
    void updateUsedChar();
    // Shows the last draw's result: every cell and slot redrawn, the detail popup of the drawn
    // entry with its outcome, the music back at full level.
    void showBuyCharDesc();
    // A draw button: 0 normal (gold), 1 premium (ruby).
    void buyChar(int type);
    // A tap on slot 0 or 1.
    void touchSlot(int slot);
    // The odds text of a draw type in the current language, from the draw's ticket table.
    static std::string oddsText(int type);

    PopCharDesc* popCharDesc() const { return _desc; }
    PopCharUse* popCharUse() const { return _use; }
    CharSlotObj* slot(int index) const { return _slots[index == 0 ? 0 : 1]; }
    CharShopObj* cell(int position) const { return _cells[position]; }
    ScrollSprite* grid() const { return _grid; }
    int slotAtOpening(int slot) const { return _slotsAtOpening[slot == 0 ? 0 : 1]; }
    const std::optional<CharDraw>& lastDraw() const { return _lastDraw; }

  private:
    void buildGrid();
    void listen(bool on);
    bool inSlot(const CharData& entry) const;

    Game& _game;
    bool _drawn = false;
    std::array<int, 2> _slotsAtOpening{0, CharMgr::SLOT_LOCKED};
    std::optional<CharDraw> _lastDraw;
    rt::Quad* _backdrop = nullptr;
    rt::Sprite* _panel = nullptr;
    rt::Sprite* _drawBtns = nullptr;
    std::array<rt::Button*, 2> _drawButtons{};
    rt::Button* _close = nullptr;
    std::array<CharSlotObj*, 2> _slots{};
    std::array<ListenerId, 2> _slotListeners{};
    std::array<ListenerId, 2> _charListeners{};  // on CharMgr::events()
    std::array<rt::TextField*, 2> _odds{};
    ScrollSprite* _grid = nullptr;
    std::vector<CharShopObj*> _cells;
    PopCharDesc* _desc = nullptr;
    PopCharUse* _use = nullptr;
};

}  // namespace tolka
