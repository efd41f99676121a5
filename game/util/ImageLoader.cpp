/*
 * Downloads a picture, decodes it and swaps it in as the image's texture. Both network outcomes
 * finish in end, which records the result and tells the handler.
 */
#include "game/util/ImageLoader.h"

#include "game/Main.h"
#include "runtime/display/Image.h"
#include "runtime/net/HttpLoader.h"
#include "runtime/system/ImageCodec.h"
#include "runtime/textures/Texture.h"
#include "runtime/textures/TextureSource.h"

namespace tolka {

ImageLoader::ImageLoader(const std::string& url, rt::Image* image, Fit fit)
    : _image(image), _fit(fit), _loader(std::make_unique<rt::HttpLoader>(Main::runtime().http())) {
    _loader->onComplete([this](long status, const std::string& body) { onArrival(status, body); });
    _loader->onIoError([this](const std::string&) { end(false); });
    _loader->get(url);
}

// Defined here because the unique_ptr needs the complete HttpLoader, which the header only
// declares.
ImageLoader::~ImageLoader() = default;

void ImageLoader::onArrival(long status, const std::string& body) {
    const auto bitmap = status == 200 ? rt::ImageCodec::decode(body) : std::nullopt;
    if (!bitmap || !bitmap->valid() || !_image) {
        end(false);
        return;
    }
    // Read before the texture changes, since readjustSize replaces the size: a 60 x 60 placeholder
    // given a 200 x 100 picture is set back to 60 x 60.
    const float width = _image->width();
    const float height = _image->height();
    auto source = std::make_shared<rt::TextureSource>(bitmap->width, bitmap->height, bitmap->rgba);
    _image->setTexture(rt::Texture::whole(source, "ImageLoader"));
    _image->readjustSize();
    if (_fit == Fit::Placeholder) {
        _image->setWidth(width);
        _image->setHeight(height);
    }
    end(true);
}

// The flag is set before the handler runs, so the handler can already ask loaded() or failed().
void ImageLoader::end(bool loaded) {
    (loaded ? _loaded : _failed) = true;
    if (_done) _done(loaded);
}

}  // namespace tolka
