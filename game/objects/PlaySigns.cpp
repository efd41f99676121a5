#include "game/objects/PlaySigns.h"

#include "game/Main.h"
#include "game/objects/PlayArt.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/Image.h"

namespace tolka {

namespace {
rt::Scheduler& scheduler() {
    return Main::runtime().scheduler();
}
}  // namespace

PlaySigns::PlaySigns() {
    setName("PlaySigns");
    setTouchable(false);
    _ready = PlayArt::centred(PlayArt::textPicture(*this, "ready", 240, 400));
    _go = PlayArt::centred(PlayArt::textPicture(*this, "go", 240, 400));
    _timeUp = PlayArt::centred(PlayArt::textPicture(*this, "timeup", 240, 400));
    _outOfMoves = PlayArt::centred(PlayArt::textPicture(*this, "outofmoves", 240, 400));
}

void PlaySigns::hideAll() {
    for (rt::Image* sign : {_ready, _go, _timeUp, _outOfMoves}) {
        scheduler().removeTweens(sign);
        sign->setVisible(false);
    }
}

void PlaySigns::popIn(rt::Image* sign) {
    scheduler().removeTweens(sign);
    sign->setVisible(true);
    sign->setAlpha(1);
    sign->setScale(0.5f);
    scheduler().tween(sign, 700, rt::Easing::easeOutElastic)->scaleTo(1);
}

void PlaySigns::showReady() {
    popIn(_ready);
}

void PlaySigns::showGo() {
    _ready->setVisible(false);
    popIn(_go);
}

void PlaySigns::leaveGo() {
    scheduler().removeTweens(_go);
    scheduler().tween(_go, 300, rt::Easing::easeInBack)->scaleTo(3).fadeTo(0).onComplete([this] {
        _go->setVisible(false);
    });
}

void PlaySigns::showEnd(bool timeUp) {
    popIn(timeUp ? _timeUp : _outOfMoves);
}

void PlaySigns::hideEnd() {
    _timeUp->setVisible(false);
    _outOfMoves->setVisible(false);
}

}  // namespace tolka
