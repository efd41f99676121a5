#include "runtime/textures/TextureSource.h"

#include <atomic>
#include <stdexcept>

#include "runtime/render/RenderDevice.h"
#include "runtime/system/ImageCodec.h"

namespace rt {

namespace {
std::atomic<std::uint64_t> nextSerial{1};
}

TextureSource::TextureSource(int width, int height, std::vector<std::uint8_t> rgba,
                             bool renderTarget)
    : width_(width),
      height_(height),
      pixels_(std::move(rgba)),
      renderTarget_(renderTarget),
      serial_(nextSerial.fetch_add(1)) {
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
}

TextureSource::~TextureSource() {
    if (device) device->release(*this);
}

std::shared_ptr<TextureSource> TextureSource::fromFile(const std::string& path) {
    std::optional<Bitmap> picture = ImageCodec::decodeFile(path);
    if (!picture) throw std::runtime_error("cannot read image " + path);
    return std::make_shared<TextureSource>(picture->width, picture->height,
                                           std::move(picture->rgba));
}

std::shared_ptr<TextureSource> TextureSource::renderTarget(int width, int height) {
    return std::make_shared<TextureSource>(width, height, std::vector<std::uint8_t>{}, true);
}

void TextureSource::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    ++version_;
}

const TextureSource& TextureSource::silhouette() const {
    if (!silhouette_ || silhouetteVersion_ != version_) {
        std::vector<std::uint8_t> white(pixels_.size());
        for (std::size_t i = 0; i + 3 < white.size(); i += 4) {
            white[i] = white[i + 1] = white[i + 2] = 255;
            white[i + 3] = pixels_[i + 3];
        }
        if (silhouette_)
            silhouette_->setPixels(width_, height_, std::move(white));
        else
            silhouette_ = std::make_unique<TextureSource>(width_, height_, std::move(white));
        silhouetteVersion_ = version_;
    }
    return *silhouette_;
}

}  // namespace rt
