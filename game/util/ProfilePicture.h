#pragma once

#include <optional>
#include <string>

#include "runtime/system/Bitmap.h"

namespace tolka {

// The player's picture as the game server keeps it: where a customer number's picture lies on
// the host, and how a picture from the gallery becomes the 60 x 60 JPEG that is uploaded.
class ProfilePicture {
  public:
    static constexpr int SIDE = 60;
    static constexpr int JPEG_QUALITY = 90;
    static constexpr const char* UPLOAD_PATH = "/android/Tolka/img_upload.php";

    // How a picture is scaled (its short side to 60) and which 60 x 60 square of the scaled
    // picture is kept (the centre).
    struct Crop {
        int scaledWidth;
        int scaledHeight;
        int x;
        int y;
    };
    static Crop cropFor(int width, int height);

    // The folder of a customer number: the number written by its 7th to 9th characters, without
    // leading zeros; 0 when they are missing or not digits.
    static int folderNumber(const std::string& custno);
    // The picture's address on host ("http://server:port").
    static std::string address(const std::string& host, const std::string& custno);
    // The upload address with a fresh "nocashe" value, so that no cache answers.
    static std::string uploadAddress(const std::string& host);

    // The picture scaled, made opaque, cut to the centre square and encoded as a baseline JPEG
    // at quality 90; none for an empty picture.
    static std::optional<std::string> encodeUpload(const rt::Bitmap& picture);
};

}  // namespace tolka
