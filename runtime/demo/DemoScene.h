#pragma once

#include "runtime/display/Sprite.h"

namespace rt {
class ParticleSystem;
class Scheduler;
class TextField;
}  // namespace rt

namespace demo {

// The demonstration scene: clips, tweens with several easings, Korean and English text, a
// button that fires a particle burst, a clipped scroller and a brightness pulse.
class DemoScene : public rt::Sprite {
  public:
    // The scene, animated by scheduler.
    explicit DemoScene(rt::Scheduler& scheduler);

    const char* typeName() const override { return "DemoScene"; }

  private:
    rt::ParticleSystem* burst_;
    rt::TextField* counter_;
    int presses_ = 0;
};

}  // namespace demo
