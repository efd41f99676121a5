/*
 * Maps linear progress to eased progress with stateless functions, so one function can serve any
 * number of tweens. The in and out curves hold the actual formulas; the combined ones are built
 * from them by two templates that squeeze each curve into half the time and half the range. A name
 * lookup returns plain function pointers to the same set.
 */
#include "runtime/anim/Easing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace rt::Easing {

namespace {
// Sets how far the back curves leave the range: easeInBack dips to about -0.1 near t = 0.42.
constexpr float BACK = 1.70158f;

// out(t) mirrors in(t); inOut and outIn join halves of in and out.
template <float (*In)(float), float (*Out)(float)>
float inOut(float t) {
    // Both halves meet at 0.5. With the cubic pair, t = 0.25 gives easeIn(0.5) / 2 = 0.0625 and t
    // = 0.75 gives 0.875 / 2 + 0.5 = 0.9375.
    return t < 0.5f ? In(t * 2) / 2 : Out(t * 2 - 1) / 2 + 0.5f;
}
template <float (*In)(float), float (*Out)(float)>
float outIn(float t) {
    return t < 0.5f ? Out(t * 2) / 2 : In(t * 2 - 1) / 2 + 0.5f;
}
}  // namespace

float linear(float t) {
    return t;
}
float easeIn(float t) {
    return t * t * t;
}
float easeOut(float t) {
    float u = t - 1;
    return u * u * u + 1;
}
float easeInOut(float t) {
    return inOut<easeIn, easeOut>(t);
}
float easeOutIn(float t) {
    return outIn<easeIn, easeOut>(t);
}

float easeInBack(float t) {
    return t * t * ((BACK + 1) * t - BACK);
}
float easeOutBack(float t) {
    float u = t - 1;
    return u * u * ((BACK + 1) * u + BACK) + 1;
}
float easeInOutBack(float t) {
    return inOut<easeInBack, easeOutBack>(t);
}
float easeOutInBack(float t) {
    return outIn<easeInBack, easeOutBack>(t);
}

float easeInElastic(float t) {
    // The formula alone gives about -0.0005 at t = 0, so the ends are returned exactly.
    if (t == 0 || t == 1) return t;
    const float p = 0.3f, s = p / 4;
    float u = t - 1;
    return -std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * std::numbers::pi_v<float> / p);
}
float easeOutElastic(float t) {
    // Without this, t = 1 would give about 1.0005 and a finished tween would rest slightly off its
    // end value.
    if (t == 0 || t == 1) return t;
    const float p = 0.3f, s = p / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi_v<float> / p) + 1;
}
float easeInOutElastic(float t) {
    return inOut<easeInElastic, easeOutElastic>(t);
}
float easeOutInElastic(float t) {
    return outIn<easeInElastic, easeOutElastic>(t);
}

// Four parabolas that meet at 1, since s equals p * p. Each later one is shifted to the middle of
// its span and raised to its low point: 0.75, 0.9375, then 0.984375. For example, t = 0.5 falls in
// the second and gives about 0.766.
float easeOutBounce(float t) {
    const float s = 7.5625f, p = 2.75f;
    if (t < 1 / p) return s * t * t;
    if (t < 2 / p) {
        t -= 1.5f / p;
        return s * t * t + 0.75f;
    }
    if (t < 2.5f / p) {
        t -= 2.25f / p;
        return s * t * t + 0.9375f;
    }
    t -= 2.625f / p;
    return s * t * t + 0.984375f;
}
float easeInBounce(float t) {
    return 1 - easeOutBounce(1 - t);
}
float easeInOutBounce(float t) {
    return inOut<easeInBounce, easeOutBounce>(t);
}
float easeOutInBounce(float t) {
    return outIn<easeInBounce, easeOutBounce>(t);
}

float easeInCirc(float t) {
    // The max keeps a t outside -1..1 from turning the square root into NaN.
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float easeOutCirc(float t) {
    float u = t - 1;
    return std::sqrt(std::max(0.0f, 1 - u * u));
}
float easeInOutCirc(float t) {
    return inOut<easeInCirc, easeOutCirc>(t);
}

EaseFn byName(const std::string& name) {
    // Built on the first call and kept; the lookup is case-sensitive and the result is never null.
    static const std::map<std::string, EaseFn> table = {
        {"linear", linear},
        {"easeIn", easeIn},
        {"easeOut", easeOut},
        {"easeInOut", easeInOut},
        {"easeOutIn", easeOutIn},
        {"easeInBack", easeInBack},
        {"easeOutBack", easeOutBack},
        {"easeInOutBack", easeInOutBack},
        {"easeOutInBack", easeOutInBack},
        {"easeInElastic", easeInElastic},
        {"easeOutElastic", easeOutElastic},
        {"easeInOutElastic", easeInOutElastic},
        {"easeOutInElastic", easeOutInElastic},
        {"easeInBounce", easeInBounce},
        {"easeOutBounce", easeOutBounce},
        {"easeInOutBounce", easeInOutBounce},
        {"easeOutInBounce", easeOutInBounce},
        {"easeInCirc", easeInCirc},
        {"easeOutCirc", easeOutCirc},
        {"easeInOutCirc", easeInOutCirc},
    };
    auto it = table.find(name);
    return it == table.end() ? linear : it->second;
}

}  // namespace rt::Easing
