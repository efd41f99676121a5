/*
 * Draws one fruit and runs its motions on three reusable Motion objects. init() sets the look and
 * appear() then shows it; changeNext() and slideTo(), started together, let the new picture arrive
 * as the slide ends. destroy() stops whatever still runs, so that the block can be used again.
 */
#include "game/objects/BlockObj.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/play/PlayConst.h"
#include "runtime/display/MovieClip.h"

namespace tolka {

namespace {
constexpr rt::Millis MOVE_MS = rt::seconds(PlayConst::BLOCK_MOVE_SPEED);
constexpr rt::Millis GROW_MS = rt::seconds(PlayConst::BLOCK_ANI_TIME);
constexpr rt::Millis FLY_MS = 700;
constexpr float BADGE_DY = 42;
}  // namespace

BlockObj::BlockObj(std::function<void(int)> onPlus) : _onPlus(std::move(onPlus)) {
    setTouchable(false);
    _picture = add<rt::MovieClip>(Main::runtime().scheduler(),
                                  Assets::getAtlas().frames("blockObj"_game1));
    _picture->setPivot(_picture->width() / 2, _picture->height() / 2);
    _badge = add<rt::MovieClip>(Main::runtime().scheduler(),
                                Assets::getAtlas().frames("blockPlus"_game1));
    _badge->setPivot(_badge->width() / 2, _badge->height() / 2);
    _badge->setY(BADGE_DY);
    _move.setOnComplete([this] {
        if (_hideAfterMove) setVisible(false);
    });
    _change.setOnComplete([this] { showNext(); });
    setVisible(false);
}

void BlockObj::init(int value) {
    // A stored value of 305 gives level 5 and bonus kind 3, drawn as picture frame 4 and badge
    // frame 2. The level must be at least 1 for the frame to exist.
    _n = value % 100;
    _plus = value / 100;
    _picture->setCurrentFrame(_n - 1);
    _badge->setVisible(_plus > 0);
    if (_plus > 0) _badge->setCurrentFrame(_plus - 1);
}

int BlockObj::changeNext() {
    ++_n;
    // With no property to animate, this motion is a plain delay as long as the slide. destroy()
    // stops it, so a block taken off the board brings no late picture or bonus.
    _change.start(this, MOVE_MS);
    return _n;
}

void BlockObj::showNext() {
    _picture->setCurrentFrame(_n - 1);
    _grow.start(_picture, GROW_MS, rt::Easing::easeOutBack).fromTo(Motion::Prop::SCALE, 0.5f, 1);
    if (_plus > 0) {
        const int kind = _plus;
        _badge->setVisible(false);
        // Cleared before the callback, so plus() already reads 0 if the callback looks at this
        // block.
        _plus = 0;
        _onPlus(kind);
    }
}

void BlockObj::appear(float x, float y) {
    _hideAfterMove = false;
    _move.stop();
    setPosition(x, y);
    // flyAway() shrinks the whole block to 0, so a recycled one needs its scale back.
    setScale(1);
    setAlpha(1);
    setVisible(true);
    _grow.start(_picture, GROW_MS, rt::Easing::easeOutBack).fromTo(Motion::Prop::SCALE, 0.5f, 1);
}

void BlockObj::slideTo(float x, float y) {
    _hideAfterMove = false;
    _move.start(this, MOVE_MS, rt::Easing::easeOut).to(Motion::Prop::X, x).to(Motion::Prop::Y, y);
}

void BlockObj::flyAway(float x, float y) {
    _hideAfterMove = true;
    _move.start(this, FLY_MS, rt::Easing::easeInBack)
        .to(Motion::Prop::X, x)
        .to(Motion::Prop::Y, y)
        .to(Motion::Prop::SCALE, 0);
}

void BlockObj::destroy() {
    _move.stop();
    _grow.stop();
    _change.stop();
    _picture->setScale(1);
    setVisible(false);
}

}  // namespace tolka
