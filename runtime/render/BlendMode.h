#pragma once

namespace rt {

// How a drawn quad combines with what is below it.
enum class BlendMode {
    Normal,  // premultiplied-free source-over alpha blending
    Add,     // additive, for glows and particles
    None,    // replace, alpha included
};

}  // namespace rt
