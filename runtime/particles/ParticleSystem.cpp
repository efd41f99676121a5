/*
 * Simulates and draws a particle emitter. start() sets how long to emit, the scheduler then drives
 * advanceTime(), which ages the live particles, drops the dead and spawns new ones, and render()
 * draws what is left. spawn() turns start and end values into rates per second, so a tick only
 * adds rate times time. The object stays registered with its scheduler while time is left to emit
 * or particles live, so methods that change either one finish with updateRegistration().
 */
#include "runtime/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/anim/Scheduler.h"
#include "runtime/display/RenderContext.h"

namespace rt {

namespace {
constexpr float DEG = std::numbers::pi_v<float> / 180;
// Clamps first, because variance can push a colour outside 0..1, then rounds to nearest: 0.5 gives
// 127.5 + 0.5 = 128.
std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}
}  // namespace

// Nothing is emitted until start() is called. The scheduler is held by reference and used again in
// the destructor, so it must outlive this object.
ParticleSystem::ParticleSystem(Scheduler& scheduler, ParticleConfig config, TexturePtr texture)
    : scheduler_(scheduler), cfg_(std::move(config)), texture_(std::move(texture)) {
    // Reads the member, since the parameter has already been moved from.
    setName(texture_ ? texture_->name() : "ParticleSystem");
    setTouchable(false);
    if (cfg_.additive) setBlendMode(BlendMode::Add);
    // A negative maximum would turn into a huge unsigned size, hence the floor of 0.
    particles_.reserve(static_cast<std::size_t>(std::max(0, cfg_.maxParticles)));
}

ParticleSystem::~ParticleSystem() {
    // The scheduler was given this object's address, so it must be taken out before the memory
    // goes away.
    scheduler_.removeAnimatable(this);
}

std::string ParticleSystem::textureName() const {
    return texture_ ? texture_->name() : std::string();
}

// Each call moves rng_ on one step, so the same seed and the same order of calls repeat the same
// particles. A state of 0 would stay 0 for good, which is why seed() replaces it with 1. Dividing
// by the largest 32-bit value gives 0..1, which is then stretched to -1..1.
float ParticleSystem::random() {
    // xorshift32: the emitter's own deterministic source, independent of the game's.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_) / 4294967295.0f * 2 - 1;
}

// Calls the scheduler only when the wanted state differs from registered_, so it can be called
// after any change without registering twice.
void ParticleSystem::updateRegistration() {
    bool want = emitLeft_ != 0 || !particles_.empty();
    if (want == registered_) return;
    registered_ = want;
    if (want)
        scheduler_.addAnimatable(this);
    else
        scheduler_.removeAnimatable(this);
}

void ParticleSystem::start(Millis durationMs) {
    // Any negative duration becomes the endless marker -1. A duration of 0 becomes 1 ms, so that
    // one tick still runs and can finish the emission with COMPLETE.
    emitLeft_ = durationMs < 0 ? -1 : std::max<Millis>(1, durationMs);
    updateRegistration();
}

// With clear set, or with no particles alive, the object is unregistered at once and no COMPLETE
// follows, since only advanceTime() dispatches it.
void ParticleSystem::stop(bool clear) {
    emitLeft_ = 0;
    // Drops the fraction of a particle still owed, so a later start() begins from zero.
    emitAccum_ = 0;
    if (clear) particles_.clear();
    updateRegistration();
}

void ParticleSystem::spawn() {
    Particle p{};
    // The floor keeps the divisions by life below finite.
    float life = std::max(0.01f, cfg_.lifespan + cfg_.lifespanVariance * random());
    p.life = p.total = life;
    p.x = p.startX = emitterX_ + cfg_.sourceVarianceX * random();
    p.y = p.startY = emitterY_ + cfg_.sourceVarianceY * random();
    float angle = (cfg_.emitAngle + cfg_.emitAngleVariance * random()) * DEG;
    float speed = cfg_.speed + cfg_.speedVariance * random();
    p.vx = std::cos(angle) * speed;
    p.vy = std::sin(angle) * speed;
    p.emitRotation = angle;
    p.emitRotationDelta = (cfg_.rotatePerSecond + cfg_.rotatePerSecondVariance * random()) * DEG;
    p.emitRadius = cfg_.maxRadius + cfg_.maxRadiusVariance * random();
    // The radius runs from its maximum to its minimum over the life: from 100 to 0 in 2 s is -50
    // per second.
    p.emitRadiusDelta = (cfg_.minRadius + cfg_.minRadiusVariance * random() - p.emitRadius) / life;
    p.radialAccel = cfg_.radialAcceleration + cfg_.radialAccelerationVariance * random();
    p.tangentialAccel =
        cfg_.tangentialAcceleration + cfg_.tangentialAccelerationVariance * random();
    // The floor keeps both sizes positive when the variance exceeds the base size.
    float s0 = std::max(0.1f, cfg_.startSize + cfg_.startSizeVariance * random());
    float s1 = std::max(0.1f, cfg_.endSize + cfg_.endSizeVariance * random());
    p.size = s0;
    p.sizeDelta = (s1 - s0) / life;
    float r0 = (cfg_.startRotation + cfg_.startRotationVariance * random()) * DEG;
    float r1 = (cfg_.endRotation + cfg_.endRotationVariance * random()) * DEG;
    p.rotation = r0;
    p.rotationDelta = (r1 - r0) / life;
    auto vary = [this](const ColorF& c, const ColorF& v) {
        // Braced initialisation evaluates from left to right, so the random numbers go to r, g, b
        // and a in a fixed order.
        return ColorF{c.r + v.r * random(), c.g + v.g * random(), c.b + v.b * random(),
                      c.a + v.a * random()};
    };
    ColorF c0 = vary(cfg_.startColor, cfg_.startColorVariance);
    ColorF c1 = vary(cfg_.endColor, cfg_.endColorVariance);
    p.color = c0;
    p.colorDelta = {(c1.r - c0.r) / life, (c1.g - c0.g) / life, (c1.b - c0.b) / life,
                    (c1.a - c0.a) / life};
    particles_.push_back(p);
}

void ParticleSystem::advanceTime(Millis ms) {
    if (ms <= 0) return;
    float dt = static_cast<float>(ms) / 1000.0f;
    // Taken before the update, so that COMPLETE fires on the tick that ends the work and not on an
    // idle one.
    bool hadWork = emitLeft_ != 0 || !particles_.empty();
    for (Particle& p : particles_) {
        // The last step is cut to the life left, so size, rotation and colour stop at their end
        // values and life reaches exactly 0, which the erase below tests.
        float step = std::min(dt, p.life);
        p.life -= step;
        if (cfg_.emitterType == 1) {
            p.emitRotation += p.emitRotationDelta * step;
            p.emitRadius += p.emitRadiusDelta * step;
            // Radial particles are placed afresh around the current emitter position, so live ones
            // follow setEmitterPosition(). Gravity particles keep their own path.
            p.x = emitterX_ - std::cos(p.emitRotation) * p.emitRadius;
            p.y = emitterY_ - std::sin(p.emitRotation) * p.emitRadius;
        } else {
            float dx = p.x - p.startX, dy = p.y - p.startY;
            // At birth the distance is 0. The floor avoids 0 / 0 and leaves a zero direction, so
            // radial and tangential acceleration act only once the particle has moved.
            float dist = std::max(0.01f, std::sqrt(dx * dx + dy * dy));
            float rx = dx / dist, ry = dy / dist;
            // (rx, ry) points away from the spawn point, and (-ry, rx) is the same direction
            // turned by 90 degrees, used for the tangential part.
            float ax = cfg_.gravityX + rx * p.radialAccel - ry * p.tangentialAccel;
            float ay = cfg_.gravityY + ry * p.radialAccel + rx * p.tangentialAccel;
            p.vx += ax * step;
            p.vy += ay * step;
            p.x += p.vx * step;
            p.y += p.vy * step;
        }
        p.size += p.sizeDelta * step;
        p.rotation += p.rotationDelta * step;
        p.color.r += p.colorDelta.r * step;
        p.color.g += p.colorDelta.g * step;
        p.color.b += p.colorDelta.b * step;
        p.color.a += p.colorDelta.a * step;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.life <= 0; });
    // Runs after the erase, so dead particles have freed their places, and after the update loop,
    // so new particles are not aged by the tick that creates them.
    if (emitLeft_ != 0) {
        // This rate replaces particles about as fast as they die: 100 particles living 2 s need 50
        // per second, so a 16 ms tick adds 0.8 to emitAccum_. A lifespan of 0 or less emits
        // nothing.
        float rate = cfg_.lifespan > 0 ? cfg_.maxParticles / cfg_.lifespan : 0;
        // Counts only the time left to emit: with 10 ms left, a 16 ms tick emits for 10 ms.
        Millis emitMs = emitLeft_ < 0 ? ms : std::min(ms, emitLeft_);
        emitAccum_ += rate * emitMs / 1000.0;
        while (emitAccum_ >= 1) {
            // Paid off even when the emitter is full, so that no backlog builds up and bursts out
            // later.
            emitAccum_ -= 1;
            if (static_cast<int>(particles_.size()) < cfg_.maxParticles) spawn();
        }
        if (emitLeft_ > 0) emitLeft_ = std::max<Millis>(0, emitLeft_ - ms);
    }
    updateRegistration();
    // Dispatched last, so a listener finds the emitter already idle and unregistered and can start
    // it again.
    if (hadWork && emitLeft_ == 0 && particles_.empty()) dispatchEventWith(Event::COMPLETE);
}

Rect ParticleSystem::localBounds() const {
    // Without particles the bounds are a rectangle of no area at the emitter.
    if (particles_.empty()) return {emitterX_, emitterY_, 0, 0};
    float l = particles_[0].x, t = particles_[0].y, r = l, b = t;
    for (const Particle& p : particles_) {
        float h = p.size / 2;
        l = std::min(l, p.x - h), t = std::min(t, p.y - h);
        r = std::max(r, p.x + h), b = std::max(b, p.y + h);
    }
    return {l, t, r - l, b - t};
}

void ParticleSystem::render(RenderContext& ctx, float parentAlpha) {
    if (!texture_ || particles_.empty()) return;
    float alpha = parentAlpha * this->alpha();
    const Texture& tex = *texture_;
    // A particle's size is the length of the texture's longer side: 64 x 32 at size 16 scales by
    // 0.25 and draws 16 x 8.
    float scale = 1.0f / std::max(1.0f, std::max(tex.width(), tex.height()));
    for (const Particle& p : particles_) {
        float s = p.size * scale;
        // The pivot is the texture's centre, so the particle's position is the middle of the quad
        // and it turns about that point.
        Matrix m = Matrix::compose(p.x, p.y, tex.width() / 2, tex.height() / 2, s, s, p.rotation);
        ctx.push(m);
        // The tint stays opaque, because the particle's alpha goes into the separate alpha
        // argument together with the inherited one.
        Color c{channel(p.color.r), channel(p.color.g), channel(p.color.b), 255};
        ctx.drawQuad(*this, tex.source().get(), tex.region(), tex.drawRect(), c,
                     alpha * std::clamp(p.color.a, 0.0f, 1.0f));
        ctx.pop();
    }
}

}  // namespace rt
