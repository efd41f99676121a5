#pragma once

#include <array>

#include "game/objects/ChargeObj.h"
#include "game/ui/GamePop.h"

namespace rt {
class Button;
class Image;
}  // namespace rt

namespace tolka {

class Game;

// The strawberry shop: six packages of strawberries bought with rubies, a tap on the price side
// of a row buys. It stays open after a purchase.
class PopBerry : public GamePop {
  public:
    // The price side of a row: stage x beyond this.
    static constexpr float BUY_FROM_X = 246;

    // Rubies paid, bonus shown, strawberries received; the row number 1..6 names it.
    static constexpr ChargeObj::Packages PACKAGES = {{
        {5, 0, 10},
        {10, 10, 22},
        {30, 20, 72},
        {50, 30, 130},
        {100, 40, 280},
        {300, 50, 900},
    }};

    explicit PopBerry(Game& game);

    // Builds the shop on first use, shows it and listens to the rows and the close button.
    void init(const std::any& data) override;
    using GamePop::init;
    void hide() override;

    // Package 1..6: the purchase, or "link_rubycharge" when rubies are short.
    void buyPackage(int package);

    ChargeObj* row(int index) const { return _rows[index]; }

  private:
    void build();
    void listen(bool on);

    Game& _game;
    bool _built = false;
    rt::Image* _title = nullptr;
    ChargeObj::Rows _rows{};
    rt::Button* _close = nullptr;
};

}  // namespace tolka
