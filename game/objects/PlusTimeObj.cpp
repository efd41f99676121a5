/*
 * Shows a time credit as three or four digits on a background that opens upwards, then reports to
 * its owner. Two motions run side by side from init: one stretches the popup, the other has no
 * channels and merely counts its life. destroy stops both and hides the popup.
 */
#include "game/objects/PlusTimeObj.h"

#include <algorithm>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "runtime/display/MovieClip.h"

namespace tolka {

namespace {
constexpr float DIGIT_X[4] = {68, 53, 33, 18};  // units .. thousands
constexpr rt::Millis OPEN_MS = 300;
constexpr rt::Millis LIFE_MS = 500;
}  // namespace

PlusTimeObj::PlusTimeObj(std::function<void(PlusTimeObj*)> onDone) : _onDone(std::move(onDone)) {
    setTouchable(false);
    _bg = add<rt::MovieClip>(Main::runtime().scheduler(),
                             Assets::getAtlas().frames("plusTimeBg"_game1));
    _digits.build(*this, "numObjWS"_game1, 0);
    // The pivot at the bottom edge makes the vertical stretch grow upwards from there.
    setPivot(_bg->width() / 2 + 4, _bg->height());
    _life.setOnComplete([this] {
        destroy();
        // Called without a check, so the constructor needs a non-empty function. The popup is
        // already stopped and hidden by then.
        _onDone(this);
    });
    setVisible(false);
}

int PlusTimeObj::shownValue(int creditMs) {
    // 1234 ms shows 123; from 99990 ms on it stays at 9999.
    return std::min(creditMs / 10, MAX_SHOWN);
}

void PlusTimeObj::init(int creditMs) {
    const int v = shownValue(creditMs);
    if (v > 999) {
        _bg->setCurrentFrame(1);
        _digits.show(3, v / 1000 % 10, DIGIT_X[3]);
    } else {
        _bg->setCurrentFrame(0);
        _digits.hide(3);
    }
    _digits.show(2, v / 100 % 10, DIGIT_X[2]);
    _digits.show(1, v / 10 % 10, DIGIT_X[1]);
    _digits.show(0, v % 10, DIGIT_X[0]);
    _open.start(this, OPEN_MS, rt::Easing::easeOutBack).fromTo(Motion::Prop::SCALE_Y, 0, 1);
    setVisible(true);
    _life.start(this, LIFE_MS);
}

void PlusTimeObj::destroy() {
    _open.stop();
    _life.stop();
    setVisible(false);
}

}  // namespace tolka
