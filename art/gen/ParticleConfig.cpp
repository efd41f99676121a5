/*
 * Writes one fixed particle emitter description as XML, in which only the texture name and the
 * target file vary. Each setting becomes a child element of a single root, and the small helpers
 * for a number, an x/y pair and a colour share one number format. The tree is built whole in
 * memory and saved last, so a failed save surfaces as an exception.
 */
#include "art/gen/ParticleConfig.h"

#include <cstdio>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>

namespace art {
namespace {

// Short decimal text ("1.1", not "1.1000000000000001") keeps the file readable.
std::string num(double v) {
    // Six significant digits turn 260 into "260" and 0.86 into "0.86"; even with a sign and an
    // exponent the text stays well under 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

void value(pugi::xml_node root, const char* name, double v) {
    root.append_child(name).append_attribute("value") = num(v).c_str();
}

void vec(pugi::xml_node root, const char* name, double x, double y) {
    pugi::xml_node n = root.append_child(name);
    n.append_attribute("x") = num(x).c_str();
    n.append_attribute("y") = num(y).c_str();
}

void color(pugi::xml_node root, const char* name, double r, double g, double b, double a) {
    pugi::xml_node n = root.append_child(name);
    n.append_attribute("red") = num(r).c_str();
    n.append_attribute("green") = num(g).c_str();
    n.append_attribute("blue") = num(b).c_str();
    n.append_attribute("alpha") = num(a).c_str();
}

}  // namespace

void ParticleConfig::write(const std::filesystem::path& file, const std::string& texture) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("particleEmitterConfig");
    root.append_child("texture").append_attribute("name") = texture.c_str();
    // A golden confetti fountain from the button, falling back under gravity.
    vec(root, "sourcePosition", 0, 0);
    vec(root, "sourcePositionVariance", 18, 12);
    value(root, "speed", 260);
    value(root, "speedVariance", 90);
    value(root, "particleLifeSpan", 1.1);
    value(root, "particleLifespanVariance", 0.4);
    // Gravity pulls towards positive y, so 270 degrees, whose sine is -1, points up.
    value(root, "angle", 270);
    value(root, "angleVariance", 70);
    vec(root, "gravity", 0, 420);
    value(root, "radialAcceleration", 0);
    value(root, "radialAccelVariance", 0);
    value(root, "tangentialAcceleration", 0);
    value(root, "tangentialAccelVariance", 0);
    color(root, "startColor", 1, 0.86, 0.3, 1);
    color(root, "startColorVariance", 0, 0.14, 0.3, 0);
    // Finish alpha is 0 with no variance, so a particle has faded out completely when its life
    // ends.
    color(root, "finishColor", 1, 0.5, 0.7, 0);
    color(root, "finishColorVariance", 0, 0.2, 0.2, 0);
    value(root, "maxParticles", 120);
    value(root, "startParticleSize", 28);
    value(root, "startParticleSizeVariance", 10);
    value(root, "finishParticleSize", 10);
    // XML names are case-sensitive, so the capital F is part of the output.
    value(root, "FinishParticleSizeVariance", 4);
    value(root, "duration", 1);
    value(root, "emitterType", 0);
    value(root, "maxRadius", 100);
    value(root, "maxRadiusVariance", 0);
    value(root, "minRadius", 0);
    value(root, "rotatePerSecond", 0);
    value(root, "rotatePerSecondVariance", 0);
    value(root, "rotationStart", 0);
    value(root, "rotationStartVariance", 180);
    value(root, "rotationEnd", 360);
    value(root, "rotationEndVariance", 180);
    // Additive-looking glow over premultiplied colour: ONE, ONE_MINUS_SRC_ALPHA.
    value(root, "blendFuncSource", 1);
    value(root, "blendFuncDestination", 771);
    // pugixml signals a failed save only by returning false, and it creates no folders, so the
    // target folder must exist.
    if (!doc.save_file(file.c_str(), "  "))
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace art
