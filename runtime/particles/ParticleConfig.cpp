/*
 * Reads a particle emitter description from XML into a ParticleConfig. fromFile() loads the whole
 * file and passes its text to fromXml(), which looks up each setting as a child of the root
 * element and falls back to a default when it is absent. Only an unreadable file, malformed XML or
 * a missing root element throws.
 */
#include "runtime/particles/ParticleConfig.h"

#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

namespace rt {

namespace {
// The fallback covers a missing element and a missing attribute alike. Text that is present but
// not a number reads as 0 instead, as pugixml converts it.
float value(const pugi::xml_node& root, const char* name, float fallback) {
    pugi::xml_node n = root.child(name);
    return n ? n.attribute("value").as_float(fallback) : fallback;
}
float axis(const pugi::xml_node& root, const char* name, const char* a, float fallback) {
    pugi::xml_node n = root.child(name);
    return n ? n.attribute(a).as_float(fallback) : fallback;
}
// Falls back for each channel separately: with only red="0.5" given, the other three keep their
// fallback values.
ColorF color(const pugi::xml_node& root, const char* name, ColorF fallback) {
    pugi::xml_node n = root.child(name);
    if (!n) return fallback;
    return {n.attribute("red").as_float(fallback.r), n.attribute("green").as_float(fallback.g),
            n.attribute("blue").as_float(fallback.b), n.attribute("alpha").as_float(fallback.a)};
}
}  // namespace

ParticleConfig ParticleConfig::fromXml(const std::string& xml) {
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_string(xml.c_str());
    pugi::xml_node r = doc.child("particleEmitterConfig");
    if (!ok || !r) throw std::runtime_error("bad particle emitter XML");
    ParticleConfig c;
    // Read as a float and cut toward zero, so "2.9" gives 2.
    c.emitterType = static_cast<int>(value(r, "emitterType", 0));
    c.sourceVarianceX = axis(r, "sourcePositionVariance", "x", 0);
    c.sourceVarianceY = axis(r, "sourcePositionVariance", "y", 0);
    c.maxParticles = static_cast<int>(value(r, "maxParticles", 100));
    // pugixml matches names by exact case, and the spellings vary: "LifeSpan" here but "Lifespan"
    // in the variance below. A name that does not match silently gives the default.
    c.lifespan = value(r, "particleLifeSpan", 1);
    c.lifespanVariance = value(r, "particleLifespanVariance", 0);
    c.startSize = value(r, "startParticleSize", 10);
    c.startSizeVariance = value(r, "startParticleSizeVariance", 0);
    c.endSize = value(r, "finishParticleSize", 10);
    // Looked up with a capital F, unlike finishParticleSize above.
    c.endSizeVariance = value(r, "FinishParticleSizeVariance", 0);
    c.emitAngle = value(r, "angle", 0);
    c.emitAngleVariance = value(r, "angleVariance", 0);
    c.startRotation = value(r, "rotationStart", 0);
    c.startRotationVariance = value(r, "rotationStartVariance", 0);
    c.endRotation = value(r, "rotationEnd", 0);
    c.endRotationVariance = value(r, "rotationEndVariance", 0);
    c.speed = value(r, "speed", 100);
    c.speedVariance = value(r, "speedVariance", 0);
    c.gravityX = axis(r, "gravity", "x", 0);
    c.gravityY = axis(r, "gravity", "y", 0);
    c.radialAcceleration = value(r, "radialAcceleration", 0);
    c.radialAccelerationVariance = value(r, "radialAccelVariance", 0);
    c.tangentialAcceleration = value(r, "tangentialAcceleration", 0);
    c.tangentialAccelerationVariance = value(r, "tangentialAccelVariance", 0);
    c.maxRadius = value(r, "maxRadius", 100);
    c.maxRadiusVariance = value(r, "maxRadiusVariance", 0);
    c.minRadius = value(r, "minRadius", 0);
    c.minRadiusVariance = value(r, "minRadiusVariance", 0);
    c.rotatePerSecond = value(r, "rotatePerSecond", 0);
    c.rotatePerSecondVariance = value(r, "rotatePerSecondVariance", 0);
    c.startColor = color(r, "startColor", {1, 1, 1, 1});
    c.startColorVariance = color(r, "startColorVariance", {0, 0, 0, 0});
    // The default alpha is 0 here but 1 for the start colour.
    c.endColor = color(r, "finishColor", {1, 1, 1, 0});
    c.endColorVariance = color(r, "finishColorVariance", {0, 0, 0, 0});
    // Additive only when the value is exactly 1; a missing element reads as 771 and gives false.
    c.additive = value(r, "blendFuncDestination", 771) == 1;
    c.duration = value(r, "duration", -1);
    // Missing nodes chain without a crash in pugixml, so no texture element simply gives an empty
    // name.
    c.textureName = r.child("texture").attribute("name").as_string();
    return c;
}

ParticleConfig ParticleConfig::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read particle emitter " + path);
    std::stringstream text;
    // An empty file leaves the text empty, which fromXml() then rejects with its own error.
    text << in.rdbuf();
    return fromXml(text.str());
}

}  // namespace rt
