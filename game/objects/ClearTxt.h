#pragma once

#include "runtime/anim/Scheduler.h"
#include "runtime/display/Sprite.h"

namespace rt {
class MovieClip;
class Image;
}  // namespace rt

namespace tolka {

// The goal-reached animation centred on the stage; runs 2.1 s.
class ClearTxt : public rt::Sprite {
  public:
    static constexpr rt::Millis LENGTH_MS = 2100;

    ClearTxt();
    ~ClearTxt() override;

    void init();
    // Stops the clips and hides.
    void destroy();

    const char* typeName() const override { return "ClearTxt"; }

  private:
    void cancelSteps();

    rt::MovieClip* _a = nullptr;
    rt::MovieClip* _b = nullptr;
    rt::MovieClip* _c = nullptr;
    rt::Image* _picture = nullptr;
    rt::Scheduler::CallId _steps[3] = {0, 0, 0};
};

}  // namespace tolka
