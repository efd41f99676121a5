#pragma once

#include "game/ui/PopPanel.h"

namespace rt {
class TextField;
}

namespace tolka {

class Game;
class PopCharDesc;
class PopCharUse;

// The character shop: the catalogue grid, the two equip slots and the draws.
class PopCharShop : public PopPanel {
  public:
    explicit PopCharShop(Game& game);
    ~PopCharShop() override;

    // Builds the shop once, registers it with the catalogue and reports to Game.
    void drawScreen() override;
    // Opens; the datum is the animate flag. Remembers both slots.
    void init(const std::any& data) override;
    using PopPanel::init;
    // Stops listening and closes; invisible 0.3 s later.
    void hide() override;

    // Redraws the slots (after a slot purchase).
    void updateUsedChar();
    // Shows the result of the last draw.
    void showBuyCharDesc();

    PopCharDesc* popCharDesc() const { return _desc; }
    PopCharUse* popCharUse() const { return _use; }
    int slotAtOpening(int slot) const { return _slotsAtOpening[slot == 0 ? 0 : 1]; }

  private:
    Game& _game;
    bool _drawn = false;
    int _slotsAtOpening[2] = {0, -2};
    PopCharDesc* _desc = nullptr;
    PopCharUse* _use = nullptr;
    rt::TextField* _slotTxt = nullptr;
};

}  // namespace tolka
