#include "game/objects/ClearTxt.h"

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

ClearTxt::ClearTxt() {
    setName("ClearTxt");
    setTouchable(false);
    setPosition(240, 400);
    _a = PlayArt::centred(add<rt::MovieClip>(Main::runtime().scheduler(), Assets::getAtlas().frames("clearAniA"), FPS));
    _a->setLoop(false);
    _b = PlayArt::centred(add<rt::MovieClip>(Main::runtime().scheduler(), Assets::getAtlas().frames("clearAniB"), FPS));
    _b->setScale(3);
    _b->setLoop(false);
    _c = PlayArt::centred(add<rt::MovieClip>(Main::runtime().scheduler(), Assets::getAtlas().frames("clearAniC"), FPS));
    _c->setLoop(false);
    _picture = PlayArt::centred(add<rt::Image>(PlayArt::textTexture("clear")));
    setVisible(false);
}

ClearTxt::~ClearTxt() {
    cancelSteps();
}

void ClearTxt::init() {
    auto& scheduler = Main::runtime().scheduler();
    cancelSteps();
    setVisible(true);
    _a->setScale(RAYS_SCALE);
    _a->setAlpha(0.9f);
    _a->setRotation(0);
    scheduler.tween(_a, 700)->fadeTo(0).scaleTo(0.6f * RAYS_SCALE).rotation(4);
    _a->stop();
    _a->play();
    _b->stop();
    _steps[0] = scheduler.delayCall(200, [this] { _b->play(); });
    _c->setVisible(false);
    _picture->setScale(0.2f);
    _picture->setAlpha(0);
    scheduler.tween(_picture, 300, rt::Easing::easeOutBack)->scaleTo(1).fadeTo(1);
    _steps[1] = scheduler.delayCall(1000, [this] {
        Main::runtime().scheduler().tween(_picture, 200, rt::Easing::easeInBack)->scaleY(0);
    });
    _steps[2] = scheduler.delayCall(1100, [this] {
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
    auto& scheduler = Main::runtime().scheduler();
    for (auto& id : _steps) {
        if (id) scheduler.cancelCall(id);
        id = 0;
    }
    scheduler.removeTweens(_a);
    scheduler.removeTweens(_picture);
}

}  // namespace tolka
