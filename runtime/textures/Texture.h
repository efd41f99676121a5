#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/render/Rect.h"
#include "runtime/textures/TextureSource.h"

namespace rt {

class Texture;
// Textures are shared between the atlas and every image that shows them.
using TexturePtr = std::shared_ptr<const Texture>;

// A named region of a TextureSource. A trimmed sub-texture keeps its untrimmed size through
// frame: frame.x/y are the (usually negative) offset of the region inside the frame.
class Texture {
  public:
    // A region of source; frame as read from an atlas (nullopt: untrimmed).
    Texture(std::shared_ptr<TextureSource> source, Rect region, std::optional<Rect> frame,
            std::string name);

    // A whole image as one texture, named after it.
    static TexturePtr whole(std::shared_ptr<TextureSource> source, std::string name);
    // A file as one texture; throws std::runtime_error on failure.
    static TexturePtr fromFile(const std::string& path);

    // Shown width in points (the frame's, if trimmed).
    float width() const { return frame_ ? frame_->width : region_.width; }
    // Shown height in points.
    float height() const { return frame_ ? frame_->height : region_.height; }
    // Region in the source, in texels.
    const Rect& region() const { return region_; }
    // Untrimmed frame, if any.
    const std::optional<Rect>& frame() const { return frame_; }
    // Where the region is drawn inside the shown rectangle (0,0,width,height).
    Rect drawRect() const;
    // The whole image this region lies in.
    const std::shared_ptr<TextureSource>& source() const { return source_; }
    // The sub-texture name (or the file name).
    const std::string& name() const { return name_; }

  private:
    std::shared_ptr<TextureSource> source_;
    Rect region_;
    std::optional<Rect> frame_;
    std::string name_;
};

}  // namespace rt
