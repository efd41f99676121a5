// The desktop's chooser of a Gallery: a file dialog program whose output names the picture.
#include "runtime/system/Gallery.h"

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

}  // namespace rt
