#pragma once

#include <string>

namespace rt {

class Backend;

// The system clipboard's text. Where the platform has a clipboard (a desktop window) it is that
// one; otherwise (headless runs, tests) the text is kept in memory, so scripts can read back what
// the game copied.
class Clipboard {
  public:
    explicit Clipboard(Backend& platform) : platform_(platform) {}

    // Puts UTF-8 text on the clipboard; false when the system refused it.
    bool setText(const std::string& utf8);
    // The clipboard's text ("" when it holds none).
    std::string text() const;

  private:
    Backend& platform_;
    std::string kept_;
};

}  // namespace rt
