/*
 * Fills, scales, crops and flattens images held as rows of RGBA bytes with straight alpha. These
 * operations return a new bitmap and leave the source as it is. Scaling works on one axis at a
 * time with weights from tapsFor(), which averages when shrinking and blends neighbours when
 * growing.
 */
#include "runtime/system/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// Source pixels and weights that make up one destination pixel along one axis.
struct Tap {
    // weights[k] belongs to source pixel first + k. The weights of one tap add up to 1 apart from
    // rounding, so brightness is kept.
    int first = 0;
    std::vector<float> weights;
};

// Both sizes must be positive. Shrinking 3 pixels to 2 has a ratio of 1.5: the first result takes
// 2/3 of pixel 0 and 1/3 of pixel 1, the second 1/3 of pixel 1 and 2/3 of pixel 2.
std::vector<Tap> tapsFor(int source, int destination) {
    std::vector<Tap> taps(destination);
    const double ratio = static_cast<double>(source) / destination;
    for (int i = 0; i < destination; ++i) {
        Tap& tap = taps[i];
        if (ratio > 1.0) {
            // Shrinking: average the source span the pixel covers, partial pixels by coverage.
            const double begin = i * ratio;
            const double end = begin + ratio;
            tap.first = static_cast<int>(begin);
            // The test against source matters because rounding can put end slightly past the last
            // pixel.
            for (int s = tap.first; s < source && s < end; ++s) {
                const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
                tap.weights.push_back(static_cast<float>(covered / ratio));
            }
        } else {
            // Growing: blend the two nearest source pixels.
            const double centre = std::clamp((i + 0.5) * ratio - 0.5, 0.0, source - 1.0);
            tap.first = static_cast<int>(centre);
            const float fraction = static_cast<float>(centre - tap.first);
            tap.weights.push_back(1.0f - fraction);
            // On the last source pixel the clamp has made the fraction 0, so leaving out the
            // second weight loses nothing.
            if (tap.first + 1 < source) tap.weights.push_back(fraction);
        }
    }
    return taps;
}

}  // namespace

Bitmap Bitmap::filled(int width, int height, std::uint32_t rgbaColour) {
    // Negative sizes count as 0 for the buffer, which leaves an empty bitmap that valid() rejects.
    Bitmap bitmap{
        width, height,
        std::vector<std::uint8_t>(std::size_t(std::max(width, 0)) * std::max(height, 0) * 4)};
    for (std::size_t i = 0; i < bitmap.rgba.size(); i += 4) {
        // The colour is packed as 0xRRGGBBAA, red in the highest byte.
        bitmap.rgba[i] = static_cast<std::uint8_t>(rgbaColour >> 24);
        bitmap.rgba[i + 1] = static_cast<std::uint8_t>(rgbaColour >> 16);
        bitmap.rgba[i + 2] = static_cast<std::uint8_t>(rgbaColour >> 8);
        bitmap.rgba[i + 3] = static_cast<std::uint8_t>(rgbaColour);
    }
    return bitmap;
}

bool Bitmap::valid() const {
    return width > 0 && height > 0 && rgba.size() == std::size_t(width) * height * 4;
}

// Resizes the columns into a float buffer, then the rows of that buffer, so values are rounded to
// bytes only once. An invalid source or a size of 0 or less gives an empty bitmap.
Bitmap Bitmap::scaled(int newWidth, int newHeight) const {
    if (!valid() || newWidth <= 0 || newHeight <= 0) return {};
    // Premultiplied, so that transparent pixels lend no colour to their neighbours.
    std::vector<float> source(rgba.size());
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const float alpha = rgba[i + 3] / 255.0f;
        for (int c = 0; c < 3; ++c) source[i + c] = rgba[i + c] * alpha;
        source[i + 3] = rgba[i + 3];
    }
    const auto columns = tapsFor(width, newWidth);
    std::vector<float> wide(std::size_t(newWidth) * height * 4, 0.0f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < newWidth; ++x) {
            float* out = &wide[(std::size_t(y) * newWidth + x) * 4];
            for (std::size_t k = 0; k < columns[x].weights.size(); ++k) {
                const float* in = &source[(std::size_t(y) * width + columns[x].first + k) * 4];
                for (int c = 0; c < 4; ++c) out[c] += in[c] * columns[x].weights[k];
            }
        }
    }
    const auto rows = tapsFor(height, newHeight);
    Bitmap result{newWidth, newHeight,
                  std::vector<std::uint8_t>(std::size_t(newWidth) * newHeight * 4)};
    for (int y = 0; y < newHeight; ++y) {
        for (int x = 0; x < newWidth; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < rows[y].weights.size(); ++k) {
                const float* in = &wide[((rows[y].first + k) * newWidth + x) * 4];
                for (int c = 0; c < 4; ++c) sum[c] += in[c] * rows[y].weights[k];
            }
            std::uint8_t* out = result.at(x, y);
            const float alpha = std::clamp(sum[3], 0.0f, 255.0f);
            out[3] = static_cast<std::uint8_t>(std::lround(alpha));
            for (int c = 0; c < 3; ++c) {
                // Undoes the premultiplication: colour 200 at alpha 128 was held as about 100.4
                // and returns to 200. With alpha 0 there is no colour to recover, so it becomes 0.
                const float value = alpha > 0 ? sum[c] * 255.0f / alpha : 0.0f;
                out[c] = static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
            }
        }
    }
    return result;
}

Bitmap Bitmap::cropped(int x, int y, int cropWidth, int cropHeight) const {
    if (cropWidth <= 0 || cropHeight <= 0) return {};
    // Starts fully transparent, so parts of the crop outside the source stay that way.
    Bitmap result = filled(cropWidth, cropHeight, 0);
    for (int row = 0; row < cropHeight; ++row) {
        const int sourceY = y + row;
        if (sourceY < 0 || sourceY >= height) continue;
        const int fromX = std::max(x, 0);
        // Cuts the copied columns to the source. With x = -2 and a crop width of 5, source columns
        // 0 to 2 go to result columns 2 to 4.
        const int toX = std::min(x + cropWidth, width);
        if (fromX >= toX) continue;
        // The end is taken from the last copied pixel plus its 4 bytes, because column toX may lie
        // past the row.
        std::copy(at(fromX, sourceY), at(toX - 1, sourceY) + 4, result.at(fromX - x, row));
    }
    return result;
}

Bitmap Bitmap::opaque(std::uint32_t rgbBackground) const {
    Bitmap result = *this;
    const int background[3] = {int(rgbBackground >> 16 & 0xFF), int(rgbBackground >> 8 & 0xFF),
                               int(rgbBackground & 0xFF)};
    for (std::size_t i = 0; i < result.rgba.size(); i += 4) {
        const int alpha = result.rgba[i + 3];
        for (int c = 0; c < 3; ++c) {
            result.rgba[i + c] = static_cast<std::uint8_t>(
                (result.rgba[i + c] * alpha + background[c] * (255 - alpha) + 127) / 255);
        }
        result.rgba[i + 3] = 255;
    }
    return result;
}

}  // namespace rt
