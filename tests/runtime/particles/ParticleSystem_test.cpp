/*
 * Runs particle emitters built from an XML config on a hand-driven clock. The config is parsed
 * first, then the system takes the scheduler, the config and a texture. Time passes only when the
 * test calls advance, so particle counts and the completion event can be checked at exact moments.
 */
#include "runtime/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include "runtime/anim/Scheduler.h"

namespace {

using namespace rt;

const char* PEX = R"(<particleEmitterConfig>
  <texture name="spark0000"/>
  <emitterType value="0"/><maxParticles value="50"/><particleLifeSpan value="0.5"/>
  <startParticleSize value="20"/><finishParticleSize value="4"/>
  <angle value="90"/><speed value="100"/><gravity x="0" y="200"/>
  <startColor red="1" green="0.5" blue="0" alpha="1"/>
  <blendFuncDestination value="1"/><duration value="-1.00"/>
</particleEmitterConfig>)";

TEST(ParticleConfig, ReadsTheDesignerFields) {
    ParticleConfig c = ParticleConfig::fromXml(PEX);
    EXPECT_EQ(c.maxParticles, 50);
    EXPECT_FLOAT_EQ(c.lifespan, 0.5f);
    EXPECT_FLOAT_EQ(c.gravityY, 200);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
    EXPECT_TRUE(c.additive);
    EXPECT_EQ(c.textureName, "spark0000");
    EXPECT_FLOAT_EQ(c.endColor.a, 0);  // missing fields keep their defaults
    EXPECT_THROW(ParticleConfig::fromXml("<nothing/>"), std::runtime_error);
}

TEST(ParticleSystem, BurstEmitsAtItsRateThenCompletesWhenTheLastDies) {
    Scheduler scheduler;
    auto src = std::make_shared<TextureSource>(8, 8, std::vector<std::uint8_t>{});
    ParticleSystem ps(scheduler, ParticleConfig::fromXml(PEX), Texture::whole(src, "spark0000"));
    int completes = 0;
    ps.addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    ps.start(200);  // 50 particles per 0.5 s: 20 in 200 ms
    // Twelve steps of 20 ms make 240 ms: past the 200 ms burst, yet short of the 500 ms lifespan,
    // so all 20 particles are still alive.
    for (int i = 0; i < 12; ++i) scheduler.advance(20);
    EXPECT_FALSE(ps.emitting());
    EXPECT_EQ(ps.numParticles(), 20);
    Rect b = ps.localBounds();
    EXPECT_GT(b.bottom(), 10);  // moving down (90 degrees) and falling
    // At 840 ms even the last particle, born by 200 ms, has outlived its 500 ms.
    scheduler.advance(600);
    EXPECT_EQ(ps.numParticles(), 0);
    EXPECT_EQ(completes, 1);
    scheduler.advance(600);
    EXPECT_EQ(completes, 1);
}

}  // namespace
