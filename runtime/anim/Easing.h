#pragma once

#include <string>

namespace rt {

// An easing: progress 0..1 -> eased progress (may leave 0..1 for back and elastic).
using EaseFn = float (*)(float);

// The standard easing set. Back uses the overshoot 1.70158.
namespace Easing {
float linear(float t);
float easeIn(float t);
float easeOut(float t);
float easeInOut(float t);
float easeOutIn(float t);
float easeInBack(float t);   // pulls back before going
float easeOutBack(float t);  // overshoots, then settles
float easeInOutBack(float t);
float easeOutInBack(float t);
float easeInElastic(float t);
float easeOutElastic(float t);
float easeInOutElastic(float t);
float easeOutInElastic(float t);
float easeInBounce(float t);
float easeOutBounce(float t);
float easeInOutBounce(float t);
float easeOutInBounce(float t);
float easeInCirc(float t);
float easeOutCirc(float t);
float easeInOutCirc(float t);
// The easing of that name ("linear", "easeOutBack", ...); linear for unknown names.
EaseFn byName(const std::string& name);
}  // namespace Easing

}  // namespace rt
