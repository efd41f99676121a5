/*
 * Shows a marker picture with an optional number clip on it, and animates the whole object through
 * one shared Motion.
 */
#include "game/objects/WebObj.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"

namespace tolka {

WebObj::WebObj() {
    setTouchable(false);
    auto* picture = add<rt::Image>(Assets::getAtlas().texture("fixItem0000"_game1));
    // The picture's centre lies on the object's origin, so the scaling in setNum and land grows
    // and shrinks it around its middle.
    picture->setPivot(picture->width() / 2, picture->height() / 2);
    _num =
        add<rt::MovieClip>(Main::runtime().scheduler(), Assets::getAtlas().frames("fixNum"_game1));
    _num->setPivotX(_num->width() / 2);
    init();
}

void WebObj::init() {
    _num->setVisible(false);
}

void WebObj::setNum(int frame) {
    // The frame is set before the clip is shown, so an earlier number doesn't appear.
    _num->setCurrentFrame(frame);
    _num->setVisible(true);
    _pop.start(this, 500, rt::Easing::easeOutElastic).fromTo(Motion::Prop::SCALE, 1.1f, 1);
}

void WebObj::land() {
    // A landing marker starts without a number until setNum is called.
    init();
    setVisible(true);
    _pop.start(this, 1000, rt::Easing::easeOutBounce)
        .fromTo(Motion::Prop::SCALE, 2, 1)
        .fromTo(Motion::Prop::ALPHA, 0.5f, 1);
}

}  // namespace tolka
