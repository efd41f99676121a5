/*
 * Plays the goal animation as a fixed timeline of clips, motions and delayed calls. init() starts
 * it from the top, even during an earlier run, because it first cancels what is pending. Nothing
 * here hides the object at the end, so the owner has to call destroy().
 */
#include "game/objects/ClearTxt.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/objects/PlayArt.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"

namespace tolka {

namespace {
constexpr float FPS = 24;
// The rays are drawn at half size.
constexpr float RAYS_SCALE = 2;
}  // namespace

ClearTxt::ClearTxt() : _scheduler(Main::runtime().scheduler()) {
    setName("ClearTxt");
    setTouchable(false);
    setPosition(240, 400);
    _a = PlayArt::centred(
        add<rt::MovieClip>(_scheduler, Assets::getAtlas().frames("clearAniA"_game1), FPS));
    _a->setLoop(false);
    _b = PlayArt::centred(
        add<rt::MovieClip>(_scheduler, Assets::getAtlas().frames("clearAniB"_game1), FPS));
    _b->setScale(3);
    _b->setLoop(false);
    _c = PlayArt::centred(
        add<rt::MovieClip>(_scheduler, Assets::getAtlas().frames("clearAniC"_game1), FPS));
    _c->setLoop(false);
    _picture = PlayArt::centred(add<rt::Image>(PlayArt::textTexture("clear"_game1)));
    setVisible(false);
}

ClearTxt::~ClearTxt() {
    // The delayed calls capture this, so they must be cancelled before the object goes, or the
    // scheduler would call into freed memory.
    cancelSteps();
}

void ClearTxt::init() {
    cancelSteps();
    setVisible(true);
    _rays.start(_a, 700)
        .fromTo(Motion::Prop::ALPHA, 0.9f, 0)
        .fromTo(Motion::Prop::SCALE, RAYS_SCALE, 0.6f * RAYS_SCALE)
        .fromTo(Motion::Prop::ROTATION, 0, 4);
    _a->stop();
    _a->play();
    _b->stop();
    _steps[0] = _scheduler.delayCall(200, [this] { _b->play(); });
    _c->setVisible(false);
    _grow.start(_picture, 300, rt::Easing::easeOutBack)
        .fromTo(Motion::Prop::SCALE, 0.2f, 1)
        .fromTo(Motion::Prop::ALPHA, 0, 1);
    _steps[1] = _scheduler.delayCall(1000, [this] {
        // Flattens the picture from 1000 to 1200 ms and leaves it at zero height; the next init()
        // starts _grow from scale 0.2 again.
        _squash.start(_picture, 200, rt::Easing::easeInBack).to(Motion::Prop::SCALE_Y, 0);
    });
    // The last clip starts at 1100 ms, halfway through the squash, so the two overlap.
    _steps[2] = _scheduler.delayCall(1100, [this] {
        _c->setVisible(true);
        _c->stop();
        _c->play();
    });
}

void ClearTxt::destroy() {
    cancelSteps();
    _a->stop();
    _b->stop();
    _c->stop();
    setVisible(false);
}

void ClearTxt::cancelSteps() {
    for (auto& id : _steps) {
        if (id) _scheduler.cancelCall(id);
        id = 0;
    }
    for (Motion* motion : {&_rays, &_grow, &_squash}) motion->stop();
}

}  // namespace tolka
