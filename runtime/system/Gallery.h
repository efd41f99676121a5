#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/system/Bitmap.h"
#include "runtime/system/Process.h"

namespace rt {

class Backend;

// The desktop's picture chooser standing in for a phone's gallery: a zenity or kdialog file
// dialog when one is installed. The picked picture is decoded and handed over from poll(), on
// the game thread.
class Gallery {
  public:
    // Receives the picked picture, or none when the player cancelled or it could not be read.
    using Done = std::function<void(std::optional<Bitmap>)>;

    // A gallery using zenity or kdialog, whichever is found first in PATH; pictures of kinds
    // other than PNG and JPEG are read by platform.
    explicit Gallery(const Backend& platform);

    // Replaces the chooser: a program that prints the chosen file's path on stdout.
    void setChooser(std::vector<std::string> argv) { chooser_ = std::move(argv); }
    // True when this desktop offers a gallery.
    bool available() const { return !chooser_.empty(); }
    // Opens the chooser; false (and done never runs) when there is no gallery or a pick runs.
    bool pick(Done done);
    // True while a chooser is open.
    bool picking() const { return process_ != nullptr; }
    // Delivers the outcome of a finished pick; called once per frame.
    void poll();

    // Where a picture file dropped on the window goes (none: dropped files are ignored).
    void setDropHandler(Done handler) { dropHandler_ = std::move(handler); }
    // A file dropped on the window: decoded and handed to the drop handler (none when it is not
    // a readable picture).
    void drop(const std::string& path);

  private:
    std::optional<Bitmap> read(const std::string& path) const;
    std::optional<Bitmap> decode(const std::string& bytes) const;
    const Backend& platform_;
    std::vector<std::string> chooser_;
    std::unique_ptr<Process> process_;
    Done done_;
    Done dropHandler_;
};

}  // namespace rt
