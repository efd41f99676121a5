/*
 * Shows an ad-free button while a video is ready and animates it frame by frame. The constructor
 * builds the pieces hidden and listens to AdMgr: a ready video calls show, an earned reward calls
 * hide and then burst. While shown, an ENTER_FRAME listener drives pulse, whose counter decides
 * when the mark fades and the label bounces. A tap hides the button before the callback runs.
 */
#include "game/objects/AdfreeObj.h"

#include <algorithm>
#include <cctype>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/events/AdEvent.h"
#include "game/manager/AdMgr.h"
#include "game/objects/PlayArt.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/textures/TextureLibrary.h"

namespace tolka {

namespace {

// In seconds, unlike BURST_MS.
constexpr double BOUNCE_TIME = 1.4;
constexpr float BOUNCE_SCALE = 1.1f;
constexpr rt::Millis BURST_MS = 1000;

}  // namespace

// Ignores case, so "Software" and "SOFTWARE" both give false. The unsigned char parameter matters
// because std::tolower is undefined for negative values.
bool AdfreeObj::particlesOn(const std::string& driverName) {
    std::string name = driverName;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("software") == std::string::npos;
}

AdfreeObj::AdfreeObj(bool withParticles, std::function<void()> onTap) : _onTap(std::move(onTap)) {
    setName("adfreeObj");
    rt::TextureLibrary& atlas = Assets::getAdfree();
    _button = PlayArt::centred(add<rt::Button>(atlas.texture("adfreeBg0000"_adfree)));
    _button->setName("adfreeBtn");
    _mark = PlayArt::centred(add<rt::Image>(atlas.texture("adfreeMark0000"_adfree)));
    _mark->setPosition(2, -5);
    _label = PlayArt::centred(add<rt::Image>(PlayArt::textTexture(atlas, "adfreeTxt"_adfree)));
    _label->setPosition(8, 15);
    // The casts give the list a single element type, which the braces cannot deduce from Button
    // and Image pointers.
    for (rt::DisplayObject* piece :
         {static_cast<rt::DisplayObject*>(_button), static_cast<rt::DisplayObject*>(_mark),
          static_cast<rt::DisplayObject*>(_label)}) {
        piece->setVisible(false);
    }
    // Mark and label lie over the button, so they must let touches through to it.
    _mark->setTouchable(false);
    _label->setTouchable(false);
    if (withParticles) {
        // The config file names its own texture, which must be found in the ad-free atlas.
        const auto config = rt::ParticleConfig::fromFile(Assets::pathOf("AdfreeeConfig").string());
        _particles = add<rt::ParticleSystem>(Main::runtime().scheduler(), config,
                                             atlas.texture(config.textureName));
        _particles->setVisible(false);
        _particles->setTouchable(false);
    }
    rt::EventDispatcher& ads = AdMgr::getInstance().events();
    _readyListener = ads.addEventListener(AdEvent::VIDEO_READY, [this](rt::Event&) { show(); });
    _earnedListener = ads.addEventListener(AdEvent::ADFREE_EARNED, [this](rt::Event&) {
        hide();
        burst();
    });
}

// Both listeners capture this, so they must be off AdMgr's dispatcher before the object goes.
AdfreeObj::~AdfreeObj() {
    rt::EventDispatcher& ads = AdMgr::getInstance().events();
    ads.removeEventListener(_readyListener);
    ads.removeEventListener(_earnedListener);
}

void AdfreeObj::show() {
    _label->setTexture(PlayArt::textTexture(Assets::getAdfree(), "adfreeTxt"_adfree));
    _button->setVisible(true);
    _mark->setVisible(true);
    _label->setVisible(true);
    _mark->setAlpha(1);
    _label->setScale(1);
    _counter = 0;
    // VIDEO_READY may come while the button is already shown; clearing first keeps one tap from
    // running onTap twice.
    _button->removeEventListeners(rt::Event::TRIGGERED);
    _button->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) {
        hide();
        if (_onTap) _onTap();
    });
    // A second frame listener would advance the counter twice per frame.
    if (!_frameListener) {
        _frameListener = addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { pulse(); });
    }
}

// Harmless when already hidden: a listener id of 0 means none is registered.
void AdfreeObj::hide() {
    if (_frameListener) removeEventListener(_frameListener);
    _frameListener = 0;
    _button->removeEventListeners(rt::Event::TRIGGERED);
    // A bounce still running would go on scaling the label after a later show has reset it.
    Main::runtime().scheduler().removeTweens(_label);
    _button->setVisible(false);
    _mark->setVisible(false);
    _label->setVisible(false);
}

bool AdfreeObj::shown() const {
    return _button->visible();
}

void AdfreeObj::pulse() {
    ++_counter;
    // Frames 1 to 31 dim the mark, from 1 to about 0.07 after show; frames 32 to 63 brighten it.
    // It then rests until the cycle ends.
    if (_counter < DIM_END) {
        _mark->setAlpha(_mark->alpha() - ALPHA_STEP);
    } else if (_counter < BRIGHT_END) {
        _mark->setAlpha(_mark->alpha() + ALPHA_STEP);
    } else if (_counter == BOUNCE_AT) {
        _label->setScale(BOUNCE_SCALE);
        Main::runtime()
            .scheduler()
            .tween(_label, rt::seconds(BOUNCE_TIME), rt::Easing::easeOutElastic)
            ->scaleTo(1);
    } else if (_counter == PERIOD) {
        _counter = 0;
    }
}

// hide leaves the particles alone, so a burst started right after it is still seen.
void AdfreeObj::burst() {
    if (!_particles) return;
    _particles->setVisible(true);
    _particles->start(BURST_MS);
}

}  // namespace tolka
