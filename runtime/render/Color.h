#pragma once

#include <cstdint>

namespace rt {

// An 8-bit RGBA colour; colours written as 0xRRGGBB integers convert with fromRgb.
struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    // Opaque colour from 0xRRGGBB.
    static constexpr Color fromRgb(std::uint32_t rgb) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb), 255};
    }
    // The colour as 0xRRGGBB (alpha dropped).
    constexpr std::uint32_t rgb() const {
        return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | std::uint32_t{b};
    }
    // True for opaque white, the colour that leaves a texture unchanged.
    constexpr bool isWhite() const { return r == 255 && g == 255 && b == 255; }
    friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace rt
