#pragma once

#include <string>

#include "runtime/render/Color.h"

namespace rt {

// An RGBA colour with float channels 0..1 (particle colours vary continuously).
struct ColorF {
    float r = 1, g = 1, b = 1, a = 1;
};

// The emitter settings of a Particle Designer style .pex file (angles in degrees, times in
// seconds, as the files store them).
struct ParticleConfig {
    int emitterType = 0;  // 0 gravity, 1 radial
    float sourceVarianceX = 0, sourceVarianceY = 0;
    int maxParticles = 100;
    float lifespan = 1, lifespanVariance = 0;
    float startSize = 10, startSizeVariance = 0, endSize = 10, endSizeVariance = 0;
    float emitAngle = 0, emitAngleVariance = 0;
    float startRotation = 0, startRotationVariance = 0, endRotation = 0, endRotationVariance = 0;
    float speed = 100, speedVariance = 0;
    float gravityX = 0, gravityY = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    float maxRadius = 100, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    ColorF startColor, startColorVariance, endColor, endColorVariance;
    bool additive = false;  // blendFuncDestination == 1
    float duration = -1;    // seconds; negative = endless
    std::string textureName;

    // Reads .pex XML text; throws std::runtime_error on malformed XML.
    static ParticleConfig fromXml(const std::string& xml);
    // Reads a .pex file; throws std::runtime_error naming the file.
    static ParticleConfig fromFile(const std::string& path);
};

}  // namespace rt
