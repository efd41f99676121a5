#pragma once

#include "game/objects/Motion.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/Sprite.h"

namespace rt {
class MovieClip;
class Image;
}  // namespace rt

namespace tolka {

// The goal-reached animation centred on the stage; runs 2.1 s (the play flow's clear), and its
// motions are made once, so the frame that reaches the goal allocates nothing.
class ClearTxt : public rt::Sprite {
  public:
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
    rt::Scheduler& _scheduler;  // kept for the destructor, which may outlive the game's Main
    rt::Scheduler::CallId _steps[3] = {0, 0, 0};
    Motion _rays;
    Motion _grow;
    Motion _squash;
};

}  // namespace tolka
