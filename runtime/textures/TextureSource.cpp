/*
 * Holds an image's pixels, lets them go when a file can supply them again, and derives a white
 * copy on demand. fromFile decodes once to learn the size, records the path and drops the pixels;
 * pixels decodes again when they are next wanted. path_ governs this: releasePixels does nothing
 * without it, and setPixels clears it because the file no longer matches the image.
 */
#include "runtime/textures/TextureSource.h"

#include <atomic>
#include <stdexcept>

#include "runtime/render/RenderDevice.h"
#include "runtime/system/ImageCodec.h"

namespace rt {

namespace {
// Atomic, so sources made on different threads still get distinct serials.
std::atomic<std::uint64_t> nextSerial{1};
}

TextureSource::TextureSource(int width, int height, std::vector<std::uint8_t> rgba,
                             bool renderTarget)
    : width_(width),
      height_(height),
      pixels_(std::move(rgba)),
      renderTarget_(renderTarget),
      serial_(nextSerial.fetch_add(1)) {
    // Missing bytes are filled with zero, which makes the empty vector passed by renderTarget a
    // fully transparent image.
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
}

TextureSource::~TextureSource() {
    if (device) device->release(*this);
}

std::shared_ptr<TextureSource> TextureSource::fromFile(const std::string& path) {
    std::shared_ptr<TextureSource> out = decodeFile(path);
    // The picture can be read again: its pixels wait until a device needs them.
    out->path_ = path;
    out->releasePixels();
    return out;
}

std::shared_ptr<TextureSource> TextureSource::decodeFile(const std::string& path) {
    std::optional<Bitmap> picture = ImageCodec::decodeFile(path);
    if (!picture) throw std::runtime_error("cannot read image " + path);
    return std::make_shared<TextureSource>(picture->width, picture->height,
                                           std::move(picture->rgba));
}

// The returned reference is to the member itself, so a later releasePixels or setPixels changes
// what the caller sees through it.
const std::vector<std::uint8_t>& TextureSource::pixels() const {
    if (pixels_.empty() && !path_.empty()) {
        try {
            std::shared_ptr<TextureSource> again = decodeFile(path_);
            // Pixels of another size are refused, because width_ and height_ still describe the
            // first decode.
            if (again->width_ == width_ && again->height_ == height_)
                pixels_ = std::move(again->pixels_);
        } catch (const std::exception&) {
        }
        // A picture gone from its file since shows as nothing rather than stopping a frame.
        pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    }
    return pixels_;
}

void TextureSource::releasePixels() const {
    // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
    if (!path_.empty()) std::vector<std::uint8_t>().swap(pixels_);
}

std::shared_ptr<TextureSource> TextureSource::renderTarget(int width, int height) {
    return std::make_shared<TextureSource>(width, height, std::vector<std::uint8_t>{}, true);
}

void TextureSource::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    path_.clear();
    ++version_;
}

const TextureSource& TextureSource::silhouette() const {
    // version_ starts at 1 and silhouetteVersion_ at 0; a setPixels call makes them differ again.
    if (!silhouette_ || silhouetteVersion_ != version_) {
        const std::vector<std::uint8_t>& px = pixels();
        std::vector<std::uint8_t> white(px.size());
        for (std::size_t i = 0; i + 3 < white.size(); i += 4) {
            white[i] = white[i + 1] = white[i + 2] = 255;
            white[i + 3] = px[i + 3];
        }
        // Updating the existing object keeps references to it valid and raises its own version,
        // which marks a device's copy as stale.
        if (silhouette_)
            silhouette_->setPixels(width_, height_, std::move(white));
        else
            silhouette_ = std::make_unique<TextureSource>(width_, height_, std::move(white));
        silhouetteVersion_ = version_;
    }
    return *silhouette_;
}

}  // namespace rt
