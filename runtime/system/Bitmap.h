#pragma once

#include <cstdint>
#include <vector>

namespace rt {

// A picture in memory: width x height pixels of 4 bytes R, G, B, A, rows top to bottom.
struct Bitmap {
    int width = 0;                   // in pixels
    int height = 0;                  // in pixels
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    // A width x height bitmap filled with one colour (0xRRGGBBAA).
    static Bitmap filled(int width, int height, std::uint32_t rgbaColour);

    // True when the buffer matches the size and the size is not empty.
    bool valid() const;
    // Pointer to the pixel at (x, y).
    std::uint8_t* at(int x, int y) {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
    // Pointer to the pixel at (x, y).
    const std::uint8_t* at(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }

    // A smoothed copy of the new size: area averaging when shrinking, bilinear when growing.
    Bitmap scaled(int newWidth, int newHeight) const;
    // The part from (x, y) of the given size; parts outside the bitmap are left transparent.
    Bitmap cropped(int x, int y, int cropWidth, int cropHeight) const;
    // The bitmap drawn over an opaque background colour (0xRRGGBB); every alpha becomes 255.
    Bitmap opaque(std::uint32_t rgbBackground = 0xFFFFFF) const;
};

}  // namespace rt
