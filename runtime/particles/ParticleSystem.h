#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/anim/Animatable.h"
#include "runtime/anim/Clock.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/particles/ParticleConfig.h"
#include "runtime/textures/Texture.h"

namespace rt {

class Scheduler;

// A gravity or radial particle emitter described by Particle Designer style XML, drawing one
// texture per particle. It advances through its scheduler while it has particles or
// emits; emitter position is in local coordinates.
class ParticleSystem : public DisplayObject, public Animatable {
  public:
    // An emitter of config drawing texture.
    ParticleSystem(Scheduler& scheduler, ParticleConfig config, TexturePtr texture);
    ~ParticleSystem() override;

    // Emits for durationMs (negative = until stop()).
    void start(Millis durationMs = -1);
    // Stops emitting; live particles finish.
    void stop(bool clear = false);
    // True while emitting.
    bool emitting() const { return emitLeft_ != 0; }
    // Live particles.
    int numParticles() const { return static_cast<int>(particles_.size()); }
    // Where new particles appear.
    void setEmitterPosition(float x, float y) { emitterX_ = x, emitterY_ = y; }
    // Seeds the emitter's own random source.
    void seed(std::uint32_t s) { rng_ = s ? s : 1; }
    // Dispatches Event::COMPLETE when the last particle of a finished emission dies.
    void advanceTime(Millis ms) override;

    Rect localBounds() const override;
    void render(RenderContext& ctx, float parentAlpha) override;
    const char* typeName() const override { return "ParticleSystem"; }
    std::string textureName() const override;

  private:
    Scheduler& scheduler_;
    struct Particle {
        float x, y, vx, vy, startX, startY;
        float radialAccel, tangentialAccel;
        float emitRotation, emitRotationDelta, emitRadius, emitRadiusDelta;
        float size, sizeDelta, rotation, rotationDelta;
        ColorF color, colorDelta;
        float life, total;  // seconds left, seconds in all
    };
    float random();  // uniform in [-1, 1]
    void spawn();
    void updateRegistration();
    ParticleConfig cfg_;
    TexturePtr texture_;
    std::vector<Particle> particles_;
    float emitterX_ = 0, emitterY_ = 0;
    Millis emitLeft_ = 0;  // -1 forever
    double emitAccum_ = 0;
    std::uint32_t rng_ = 12345;
    bool registered_ = false;
};

}  // namespace rt
