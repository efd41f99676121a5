#include "runtime/textures/TextureSource.h"

#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

#include "runtime/render/RenderDevice.h"

namespace rt {

TextureSource::TextureSource(int width, int height, std::vector<std::uint8_t> rgba,
                             bool renderTarget)
    : width_(width), height_(height), pixels_(std::move(rgba)), renderTarget_(renderTarget) {
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
}

TextureSource::~TextureSource() {
    if (device) device->release(*this);
}

std::shared_ptr<TextureSource> TextureSource::fromFile(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) throw std::runtime_error("cannot read image " + path + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw std::runtime_error("cannot convert image " + path);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(px.data() + static_cast<std::size_t>(row) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    auto out = std::make_shared<TextureSource>(rgba->w, rgba->h, std::move(px));
    SDL_FreeSurface(rgba);
    return out;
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
