#pragma once

#include <array>
#include <functional>
#include <string>

#include "runtime/display/Sprite.h"

namespace rt {
class MovieClip;
class TextField;
class TouchEvent;
}  // namespace rt

namespace tolka {

class NumObj;

// One package row of the charge popup and of the strawberry shop: what the package gives, the
// bonus shown, and its ruby price on the row's buy side. A tap that ends right of buyFromX (stage
// x) buys; the rest of the row only shows.
class ChargeObj : public rt::Sprite {
  public:
    static constexpr int LOOK_GOLD = 0;
    static constexpr int LOOK_BERRY = 2;
    static constexpr int ROWS = 6;
    static constexpr float ROW_STEP = 60;

    // One package sold for rubies: the price, the bonus shown (per cent) and what it gives.
    struct Package {
        int ruby;
        int bonus;
        int amount;
    };
    using Packages = std::array<Package, ROWS>;
    using Rows = std::array<ChargeObj*, ROWS>;

    ChargeObj(int look, float buyFromX, std::function<void()> onBuy);

    // The six rows of a popup, one under the other from (x, y), named prefix1..prefix6; a buy on
    // row i calls onBuy(i) with i from 1.
    static Rows addRows(rt::Sprite& parent, int look, float buyFromX, float x, float y,
                        const Packages& packages, const std::string& prefix,
                        const std::function<void(int)>& onBuy);

    void setPackage(const Package& package);
    // Starts or stops taking taps.
    void listen(bool active);

    NumObj* amount() const { return _amount; }
    NumObj* bonus() const { return _bonus; }
    NumObj* price() const { return _price; }

  private:
    void onTap(rt::TouchEvent& event);

    float _buyFromX;
    std::function<void()> _onBuy;
    rt::MovieClip* _bg = nullptr;
    NumObj* _amount = nullptr;
    NumObj* _bonus = nullptr;
    rt::Sprite* _bonusSigns = nullptr;
    rt::TextField* _plus = nullptr;
    rt::TextField* _percent = nullptr;
    NumObj* _price = nullptr;
    ListenerId _tapListener = 0;
};

}  // namespace tolka
