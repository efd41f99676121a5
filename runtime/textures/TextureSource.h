#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class RenderDevice;

// Pixels of one whole image (straight RGBA), so that a lost GPU context or a new backend can
// upload them again. The backend caches its GPU copy in the handle slot. A picture read from a
// file keeps its pixels only while a device needs them: they are read again when asked for.
class TextureSource {
  public:
    // An image of the given size and RGBA bytes (width*height*4).
    TextureSource(int width, int height, std::vector<std::uint8_t> rgba, bool renderTarget = false);
    ~TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;

    // Decodes a PNG or JPEG file; throws std::runtime_error naming the file on failure.
    static std::shared_ptr<TextureSource> fromFile(const std::string& path);
    // An empty render target of the given size.
    static std::shared_ptr<TextureSource> renderTarget(int width, int height);

    // Width in texels.
    int width() const { return width_; }
    // Height in texels.
    int height() const { return height_; }
    // RGBA bytes, row after row (read from the file again if they were let go).
    const std::vector<std::uint8_t>& pixels() const;
    // Lets the pixels of a picture read from a file go, once a device holds its own copy.
    void releasePixels() const;
    // Replaces the pixels (same size or new size); the GPU copy is refreshed at the next draw.
    void setPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // True for a surface the device can draw into.
    bool isRenderTarget() const { return renderTarget_; }
    // The same image in white with the same alpha (for brightening), made on first use.
    const TextureSource& silhouette() const;
    // Bumped on every pixel change so the backend knows its copy is stale.
    std::uint32_t version() const { return version_; }
    // Unique among every source made in this run (an address may be reused by a later one).
    std::uint64_t serial() const { return serial_; }

    // Backend slot: the device's native object for this source and the version it holds.
    mutable void* deviceHandle = nullptr;
    mutable RenderDevice* device = nullptr;
    mutable std::uint32_t deviceVersion = 0;

  private:
    int width_;
    int height_;
    static std::shared_ptr<TextureSource> decodeFile(const std::string& path);

    mutable std::vector<std::uint8_t> pixels_;
    std::string path_;  // the file the pixels can be read from again, if any
    bool renderTarget_;
    std::uint32_t version_ = 1;
    std::uint64_t serial_;
    mutable std::unique_ptr<TextureSource> silhouette_;
    mutable std::uint32_t silhouetteVersion_ = 0;
};

}  // namespace rt
