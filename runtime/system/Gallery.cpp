#include "runtime/system/Gallery.h"

#include <fstream>
#include <iterator>

#include "runtime/app/Backend.h"
#include "runtime/system/ImageCodec.h"

namespace rt {

Gallery::Gallery(const Backend& platform) : platform_(platform) {
    if (auto zenity = Process::findExecutable("zenity")) {
        chooser_ = {*zenity, "--file-selection",
                    "--file-filter=Pictures | *.png *.jpg *.jpeg *.bmp *.gif *.PNG *.JPG *.JPEG"};
    } else if (auto kdialog = Process::findExecutable("kdialog")) {
        chooser_ = {*kdialog, "--getopenfilename", ".", "image/png image/jpeg image/bmp image/gif"};
    }
}

bool Gallery::pick(Done done) {
    if (!available() || process_) return false;
    process_ = Process::start(chooser_, true);
    if (!process_) return false;
    done_ = std::move(done);
    return true;
}

void Gallery::poll() {
    if (!process_ || !process_->poll()) return;
    std::string path = process_->output();
    const bool chosen = process_->exitCode() == 0;
    process_.reset();
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    std::optional<Bitmap> picture;
    if (chosen && !path.empty()) picture = read(path);
    // Moved out first: the handler may start the next pick.
    Done done = std::move(done_);
    done_ = nullptr;
    if (done) done(std::move(picture));
}

void Gallery::drop(const std::string& path) {
    if (!dropHandler_) return;
    // Copied first: the handler may replace itself.
    Done handler = dropHandler_;
    handler(read(path));
}

std::optional<Bitmap> Gallery::read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (std::optional<Bitmap> picture = ImageCodec::decode(bytes)) return picture;
    return platform_.decodePicture(bytes);
}

}  // namespace rt
