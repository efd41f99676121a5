/*
 * Lays out one package row from digit fields and text signs, and turns taps on its buy side into a
 * callback. addRows() builds a full column and fills each row through setPackage(), which can be
 * called again to show another package. Rows start deaf: taps arrive only after listen(true), and
 * stop again with listen(false).
 */
#include "game/objects/ChargeObj.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/objects/NumObj.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/input/TouchEvent.h"

namespace tolka {

namespace {

constexpr float DIGIT_SCALE = 0.9f;
constexpr float BONUS_SCALE = 0.8f;
// The row is 58 high: the amount stands in its middle, or above the bonus line when there is one.
constexpr float AMOUNT_X = 50;  // clear of the coin or strawberry at the left end
constexpr float AMOUNT_Y = 11;
constexpr float AMOUNT_ABOVE_BONUS_Y = 5;
constexpr float BONUS_X = 134;
constexpr float BONUS_Y = 32;
constexpr float SIGN_W = 18;
constexpr float SIGN_GAP = 1;

NumObj* addDigits(rt::Sprite& row, int count, int style, float x, float y, float scale) {
    auto* digits = row.add<NumObj>(count, style, false);
    digits->setPosition(x, y);
    digits->setScale(scale);
    digits->setTouchable(false);
    return digits;
}

}  // namespace

ChargeObj::ChargeObj(int look, float buyFromX, std::function<void()> onBuy)
    : _buyFromX(buyFromX), _onBuy(std::move(onBuy)) {
    setName("ChargeObj");
    _bg = add<rt::MovieClip>(Main::runtime().scheduler(),
                             Assets::getAtlas2().frames("chargeObj"_game2));
    _bg->setCurrentFrame(look);
    // Strawberry rows show their count at full size.
    _amount = addDigits(*this, 6, 0, AMOUNT_X, AMOUNT_Y, look == LOOK_BERRY ? 1 : DIGIT_SCALE);
    _bonus = addDigits(*this, 2, 3, BONUS_X, BONUS_Y, BONUS_SCALE);
    _bonusSigns = add<rt::Sprite>();
    _bonusSigns->setTouchable(false);
    _plus = _bonusSigns->add<rt::TextField>(SIGN_W, 20, "+", "Verdana", 15, 0x5A2A12, true);
    _plus->setHAlign(rt::HAlign::Right);
    _percent = _bonusSigns->add<rt::TextField>(SIGN_W, 20, "%", "Verdana", 15, 0x5A2A12, true);
    _percent->setHAlign(rt::HAlign::Left);
    _price = addDigits(*this, 5, 7, 233, 18, DIGIT_SCALE);
}

ChargeObj::Rows ChargeObj::addRows(rt::Sprite& parent, int look, float buyFromX, float x, float y,
                                   const Packages& packages, const std::string& prefix,
                                   const std::function<void(int)>& onBuy) {
    Rows rows{};
    for (int i = 0; i < ROWS; ++i) {
        // Each row keeps its own copy of the callback, so the caller's function object need not
        // outlive this call. The third row has i = 2, stands at y + 120 and reports 3.
        rows[i] = parent.add<ChargeObj>(look, buyFromX, [onBuy, i] { onBuy(i + 1); });
        rows[i]->setName(prefix + std::to_string(i + 1));
        rows[i]->setPosition(x, y + i * ROW_STEP);
        rows[i]->setPackage(packages[i]);
    }
    return rows;
}

void ChargeObj::setPackage(const Package& package) {
    // The numbers are set before the digit clips are measured below, since the signs are placed by
    // the digits now shown.
    _amount->setNum(package.amount);
    _bonus->setNum(package.bonus);
    _price->setNum(package.ruby);
    // A package without a bonus shows none rather than "+0%".
    const bool bonus = package.bonus > 0;
    _bonus->setVisible(bonus);
    _bonusSigns->setVisible(bonus);
    _amount->setY(bonus ? AMOUNT_ABOVE_BONUS_Y : AMOUNT_Y);
    if (!bonus) return;
    // The signs hug the digits shown: "+5%" as closely as "+30%".
    const int shown = package.bonus >= 10 ? 2 : 1;
    // Digit clips count from the units up, so the leftmost digit shown is clip 1 for 30 and clip 0
    // for 5. The field has two digits, which limits the bonus to 99.
    const rt::MovieClip* first = _bonus->digitClip(shown - 1);
    const rt::MovieClip* units = _bonus->digitClip(0);
    // Clip positions are inside the scaled digit field, while the signs stand in row coordinates,
    // hence the scale and offset. A units clip at x 20 and 15 wide ends at 134 + 35 * 0.8 = 162,
    // which puts the percent sign at 163.
    const float left = BONUS_X + first->x() * BONUS_SCALE;
    const float right = BONUS_X + (units->x() + units->width()) * BONUS_SCALE;
    _plus->setPosition(left - SIGN_W - SIGN_GAP, BONUS_Y - 1);
    _percent->setPosition(right + SIGN_GAP, BONUS_Y - 1);
}

void ChargeObj::listen(bool active) {
    // Dropping the old listener first means that repeated listen(true) calls leave just one, and a
    // tap buys once.
    if (_tapListener) removeEventListener(_tapListener);
    _tapListener = 0;
    if (active) {
        _tapListener = on<rt::TouchEvent>(rt::TouchEvent::TAP,
                                          [this](rt::TouchEvent& event) { onTap(event); });
    }
}

void ChargeObj::onTap(rt::TouchEvent& event) {
    const rt::Touch* touch = event.getTouch(this);
    // The limit is compared in stage coordinates, so it does not shift with the row's own
    // position. A tap exactly on it does not buy.
    if (touch && touch->globalX > _buyFromX && _onBuy) _onBuy();
}

}  // namespace tolka
