#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"

namespace rt {
class Button;
class Image;
class ParticleSystem;
}  // namespace rt

namespace tolka {

// The ad-free button of the lobby's top-right corner: the button picture with a pulsing mark
// and a label, centred on its origin, and the particle burst of a watched video where the GPU
// draws particles well. Everything starts hidden; it shows and goes as AdMgr's events tell.
class AdfreeObj : public rt::Sprite {
  public:
    // Pulse frames: the mark fades until DIM_END, brightens until BRIGHT_END, the label bounces
    // at BOUNCE_AT, the cycle starts over at PERIOD.
    static constexpr int DIM_END = 32;
    static constexpr int BRIGHT_END = 64;
    static constexpr int BOUNCE_AT = 72;
    static constexpr int PERIOD = 120;
    static constexpr float ALPHA_STEP = 0.03f;

    // Whether a render driver of that name draws the burst well: any but a software one.
    static bool particlesOn(const std::string& driverName);

    // withParticles: whether to make the particle burst; onTap runs on a tap while shown, after
    // the button hid.
    AdfreeObj(bool withParticles, std::function<void()> onTap);
    ~AdfreeObj() override;

    // Shows button, mark and label and starts the pulse.
    void show();
    // Stops the pulse and hides button, mark and label.
    void hide();
    bool shown() const;
    // Shows the particle burst for one second (nothing without particles).
    void burst();

    int counter() const { return _counter; }
    rt::Button* button() const { return _button; }
    rt::Image* mark() const { return _mark; }
    rt::Image* label() const { return _label; }
    rt::ParticleSystem* particles() const { return _particles; }

  private:
    void pulse();

    std::function<void()> _onTap;
    rt::Button* _button = nullptr;
    rt::Image* _mark = nullptr;
    rt::Image* _label = nullptr;
    rt::ParticleSystem* _particles = nullptr;
    std::uint64_t _frameListener = 0;
    std::uint64_t _readyListener = 0;   // on AdMgr::events()
    std::uint64_t _earnedListener = 0;  // on AdMgr::events()
    int _counter = 0;
};

}  // namespace tolka
