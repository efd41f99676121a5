/*
 * Loads a whole picture file into memory, decodes it and, for a dropped file, gives the outcome to
 * the drop handler.
 */
#include "runtime/system/Gallery.h"

#include <fstream>
#include <iterator>

#include "runtime/app/Backend.h"
#include "runtime/system/ImageCodec.h"

namespace rt {

void Gallery::drop(const std::string& path) {
    if (!dropHandler_) return;
    // Copied first: the handler may replace itself.
    Done handler = dropHandler_;
    handler(read(path));
}

std::optional<Bitmap> Gallery::read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return decode(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

std::optional<Bitmap> Gallery::decode(const std::string& bytes) const {
    if (std::optional<Bitmap> picture = ImageCodec::decode(bytes)) return picture;
    // Reached for formats the codec does not recognise and also for PNG or JPEG data it failed to
    // decode.
    return platform_.decodePicture(bytes);
}

}  // namespace rt
