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
    _amount = addDigits(*this, 6, 0, 43, 11, look == LOOK_BERRY ? 1 : DIGIT_SCALE);
    _bonus = addDigits(*this, 2, 3, 134, 36, DIGIT_SCALE);
    _bonusSigns = add<rt::Sprite>();
    _bonusSigns->setTouchable(false);
    for (const auto& [sign, x] : {std::pair{"+", 120.0f}, std::pair{"%", 161.0f}}) {
        auto* text = _bonusSigns->add<rt::TextField>(16, 22, sign, "Verdana", 15, 0x5A2A12, true);
        text->setPosition(x, 36);
    }
    _price = addDigits(*this, 5, 7, 233, 18, DIGIT_SCALE);
}

ChargeObj::Rows ChargeObj::addRows(rt::Sprite& parent, int look, float buyFromX, float x, float y,
                                   const Packages& packages, const std::string& prefix,
                                   const std::function<void(int)>& onBuy) {
    Rows rows{};
    for (int i = 0; i < ROWS; ++i) {
        rows[i] = parent.add<ChargeObj>(look, buyFromX, [onBuy, i] { onBuy(i + 1); });
        rows[i]->setName(prefix + std::to_string(i + 1));
        rows[i]->setPosition(x, y + i * ROW_STEP);
        rows[i]->setPackage(packages[i]);
    }
    return rows;
}

void ChargeObj::setPackage(const Package& package) {
    _amount->setNum(package.amount);
    _bonus->setNum(package.bonus);
    _price->setNum(package.ruby);
    // A package without a bonus shows none rather than "+0%".
    _bonus->setVisible(package.bonus > 0);
    _bonusSigns->setVisible(package.bonus > 0);
}

void ChargeObj::listen(bool active) {
    if (_tapListener) removeEventListener(_tapListener);
    _tapListener = 0;
    if (active) {
        _tapListener = on<rt::TouchEvent>(rt::TouchEvent::TAP,
                                          [this](rt::TouchEvent& event) { onTap(event); });
    }
}

void ChargeObj::onTap(rt::TouchEvent& event) {
    const rt::Touch* touch = event.getTouch(this);
    if (touch && touch->globalX > _buyFromX && _onBuy) _onBuy();
}

}  // namespace tolka
