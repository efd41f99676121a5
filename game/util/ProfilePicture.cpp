/*
 * Works out server addresses from customer numbers and prepares pictures for upload. encodeUpload
 * relies on cropFor for its geometry, and address relies on folderNumber for its folder.
 */
#include "game/util/ProfilePicture.h"

#include <cmath>

#include "game/Main.h"
#include "runtime/net/HttpLoader.h"
#include "runtime/system/ImageCodec.h"
#include "runtime/system/Random.h"

namespace tolka {

// A 240 x 120 picture scales by 60 / 120 to 120 x 60, and x = (120 - 60) / 2 = 30 keeps the middle
// square. An empty size returns early, before any division by zero.
ProfilePicture::Crop ProfilePicture::cropFor(int width, int height) {
    Crop crop{SIDE, SIDE, 0, 0};
    if (width <= 0 || height <= 0) return crop;
    if (width < height) {
        crop.scaledHeight =
            static_cast<int>(std::floor(static_cast<double>(SIDE) / width * height));
    } else {
        crop.scaledWidth = static_cast<int>(std::floor(static_cast<double>(SIDE) / height * width));
    }
    crop.x = (crop.scaledWidth - SIDE) / 2;
    crop.y = (crop.scaledHeight - SIDE) / 2;
    return crop;
}

// "ABCDEF012" gives 12, which address writes as folder "12".
int ProfilePicture::folderNumber(const std::string& custno) {
    constexpr std::size_t FROM = 6;
    constexpr std::size_t LENGTH = 3;
    if (custno.size() < FROM + LENGTH) return 0;
    int number = 0;
    for (std::size_t i = FROM; i < FROM + LENGTH; ++i) {
        const char c = custno[i];
        // One character that is not a digit makes the whole result 0, whatever was read before it.
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

std::string ProfilePicture::address(const std::string& host, const std::string& custno) {
    // The number comes from other players' records: encoded, it stays one segment of the path.
    return host + "/fileupload/android/Tolka/profile/" + std::to_string(folderNumber(custno)) +
           "/" + rt::HttpLoader::urlEncode(custno) + ".profile_img";
}

std::string ProfilePicture::uploadAddress(const std::string& host) {
    return host + UPLOAD_PATH + "?nocashe=" + std::to_string(Main::runtime().random().next());
}

std::optional<std::string> ProfilePicture::encodeUpload(const rt::Bitmap& picture) {
    if (!picture.valid()) return std::nullopt;
    const Crop crop = cropFor(picture.width, picture.height);
    // Scaling comes first because the crop offsets count pixels of the scaled picture; JPEG has no
    // alpha channel, hence opaque() before encoding.
    const rt::Bitmap square = picture.scaled(crop.scaledWidth, crop.scaledHeight)
                                  .opaque()
                                  .cropped(crop.x, crop.y, SIDE, SIDE);
    return rt::ImageCodec::encodeJpeg(square, JPEG_QUALITY);
}

}  // namespace tolka
