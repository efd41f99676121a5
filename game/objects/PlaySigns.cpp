/*
 * Makes four centred signs at one point and shows them through motions that are reused. popIn is
 * the common entrance, with one motion per sign, and a separate motion takes the go sign away and
 * hides it on completion.
 */
#include "game/objects/PlaySigns.h"

#include "game/ArtNames.h"
#include "game/objects/PlayArt.h"
#include "runtime/display/Image.h"

namespace tolka {

PlaySigns::PlaySigns() {
    setName("PlaySigns");
    setTouchable(false);
    const char* names[COUNT] = {"ready"_game1, "go"_game1, "timeup"_game1, "outofmoves"_game1};
    for (int i = 0; i < COUNT; ++i)
        _signs[i] = PlayArt::centred(PlayArt::textPicture(*this, names[i], 240, 400));
    _goAway.setOnComplete([this] { _signs[GO]->setVisible(false); });
}

void PlaySigns::hideAll() {
    for (int i = 0; i < COUNT; ++i) {
        _pops[i].stop();
        _signs[i]->setVisible(false);
    }
    _goAway.stop();
}

void PlaySigns::popIn(Sign sign) {
    rt::Image* picture = _signs[sign];
    // The leaving motion writes scale and alpha too, so it must end before go pops in again.
    if (sign == GO) _goAway.stop();
    picture->setVisible(true);
    // leaveGo fades its sign to 0, which would leave it unseen at the next showing.
    picture->setAlpha(1);
    _pops[sign]
        .start(picture, 700, rt::Easing::easeOutElastic)
        .fromTo(Motion::Prop::SCALE, 0.5f, 1);
}

void PlaySigns::showReady() {
    popIn(READY);
}

void PlaySigns::showGo() {
    _signs[READY]->setVisible(false);
    popIn(GO);
}

void PlaySigns::leaveGo() {
    // Both motions write the scale. The leaving one starts from whatever scale the entrance had
    // reached.
    _pops[GO].stop();
    _goAway.start(_signs[GO], 300, rt::Easing::easeInBack)
        .to(Motion::Prop::SCALE, 3)
        .to(Motion::Prop::ALPHA, 0);
}

void PlaySigns::showEnd(bool timeUp) {
    popIn(timeUp ? TIME_UP : OUT_OF_MOVES);
}

void PlaySigns::hideEnd() {
    _signs[TIME_UP]->setVisible(false);
    _signs[OUT_OF_MOVES]->setVisible(false);
}

}  // namespace tolka
