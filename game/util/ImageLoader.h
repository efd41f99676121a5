#pragma once

#include <functional>
#include <memory>
#include <string>

namespace rt {
class HttpLoader;
class Image;
}  // namespace rt

namespace tolka {

// Puts a picture from the web into an image already on screen, stretched to the image's size.
// The download starts at construction; a failure leaves the placeholder. The owner of the image
// keeps the loader, so that the image outlives it.
class ImageLoader {
  public:
    // Placeholder: the picture takes the image's size; Picture: the image takes the picture's.
    enum class Fit { Placeholder, Picture };

    ImageLoader(const std::string& url, rt::Image* image, Fit fit = Fit::Placeholder);
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // Runs once the download has ended: true with a picture shown, false without. The handler
    // must not destroy the loader.
    void onDone(std::function<void(bool loaded)> done) { _done = std::move(done); }
    // True once a picture arrived and was shown.
    bool loaded() const { return _loaded; }
    // True once the download ended without a picture.
    bool failed() const { return _failed; }

  private:
    void onArrival(long status, const std::string& body);
    void end(bool loaded);

    rt::Image* _image;
    Fit _fit;
    std::unique_ptr<rt::HttpLoader> _loader;
    bool _loaded = false;
    bool _failed = false;
    std::function<void(bool)> _done;
};

}  // namespace tolka
