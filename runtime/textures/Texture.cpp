/*
 * Builds textures over a whole image or a region of one, and works out where a trimmed region sits
 * inside its untrimmed frame.
 */
#include "runtime/textures/Texture.h"

#include <filesystem>

namespace rt {

Texture::Texture(std::shared_ptr<TextureSource> source, Rect region, std::optional<Rect> frame,
                 std::string name)
    : source_(std::move(source)), region_(region), frame_(frame), name_(std::move(name)) {}

TexturePtr Texture::whole(std::shared_ptr<TextureSource> source, std::string name) {
    Rect r{0, 0, static_cast<float>(source->width()), static_cast<float>(source->height())};
    return std::make_shared<Texture>(std::move(source), r, std::nullopt, std::move(name));
}

TexturePtr Texture::fromFile(const std::string& path) {
    return whole(TextureSource::fromFile(path), std::filesystem::path(path).stem().string());
}

Rect Texture::drawRect() const {
    if (!frame_) return {0, 0, region_.width, region_.height};
    // Frame offsets are negated: a frame x of -3 places the region 3 points in from the left edge.
    return {-frame_->x, -frame_->y, region_.width, region_.height};
}

}  // namespace rt
