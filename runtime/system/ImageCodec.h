#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/system/Bitmap.h"

namespace rt {

// Picture files to and from bitmaps: baseline JPEG and PNG encoding, JPEG and PNG decoding
// (libjpeg, libpng), the same on every platform.
class ImageCodec {
  public:
    // Baseline JPEG of the bitmap's colours (alpha is dropped) at quality 1..100.
    static std::optional<std::string> encodeJpeg(const Bitmap& bitmap, int quality);
    // 8-bit RGBA PNG of the bitmap.
    static std::optional<std::string> encodePng(const Bitmap& bitmap);
    // The picture in the bytes as RGBA; none when they are not a readable picture.
    static std::optional<Bitmap> decode(std::string_view bytes);
    // The picture in the file as RGBA; none when missing or unreadable.
    static std::optional<Bitmap> decodeFile(const std::filesystem::path& path);
};

}  // namespace rt
