/*
 * Colours are parsed from text and shaded here. The shading methods convert RGB to hue, saturation
 * and value, change those and convert back with the alpha kept. Hues may leave 0..360 on the way,
 * because fromHsv wraps them.
 */
#include "art/draw/Color.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "art/draw/Palette.h"

namespace art {
namespace {

struct Hsv {
    double h, s, v;
};

Hsv toHsv(const Color& c) {
    double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    double d = mx - mn, h = 0;
    // Greys have no hue, so h stays 0 and s comes out as 0.
    if (d > 1e-9) {
        if (mx == c.r)
            h = std::fmod((c.g - c.b) / d, 6.0);
        else if (mx == c.g)
            h = (c.b - c.r) / d + 2;
        else
            h = (c.r - c.g) / d + 4;
        h *= 60;
        if (h < 0) h += 360;
    }
    return {h, mx > 0 ? d / mx : 0, mx};
}

Color fromHsv(Hsv x, double a) {
    double c = x.v * x.s, hp = std::fmod(x.h, 360.0) / 60.0;
    if (hp < 0) hp += 6;
    double y = c * (1 - std::fabs(std::fmod(hp, 2.0) - 1)), m = x.v - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hp)) {
        case 0:
            r = c, g = y;
            break;
        case 1:
            r = y, g = c;
            break;
        case 2:
            g = c, b = y;
            break;
        case 3:
            g = y, b = c;
            break;
        case 4:
            r = y, b = c;
            break;
        default:
            r = c, b = y;
            break;
    }
    return {r + m, g + m, b + m, a};
}

// Moves a hue toward a target hue by at most `limit` degrees along the short way.
double pullHue(double h, double target, double limit) {
    // The result lies in -180..180: from hue 10 to 275 it is 805 mod 360 - 180 = -95, so the hue
    // moves down.
    double d = std::fmod(target - h + 540.0, 360.0) - 180.0;
    return h + std::clamp(d, -limit, limit);
}

}  // namespace

// Bits above the low 24 are ignored.
Color Color::hex(uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Color Color::parse(const std::string& text) {
    if (!text.empty() && text[0] == '#') return hex(std::stoul(text.substr(1), nullptr, 16));
    if (text == "clear") return {1, 1, 1, 0};
    return Palette::named(text);
}

Color Color::darker(double amount) const {
    Hsv x = toHsv(*this);
    x.h = pullHue(x.h, 275.0, 30.0 * amount);
    // Saturation is added, not scaled, so greys pick up a tint too: white at 0.62 gets s 0.155 and
    // v 0.628.
    x.s = std::min(1.0, x.s + 0.25 * amount);
    x.v *= 1.0 - 0.6 * amount;
    return fromHsv(x, a);
}

Color Color::lighter(double amount) const {
    Hsv x = toHsv(*this);
    x.h = pullHue(x.h, 55.0, 20.0 * amount);
    x.s *= 1.0 - 0.55 * amount;
    x.v = x.v + (1.0 - x.v) * amount;
    return fromHsv(x, a);
}

// t = 0 gives this colour and t = 1 gives o; alpha is blended as well, and t is not clamped.
Color Color::mix(const Color& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Color Color::rotated(double degrees) const {
    Hsv x = toHsv(*this);
    x.h = std::fmod(x.h + degrees + 360.0, 360.0);
    return fromHsv(x, a);
}

}  // namespace art
