#pragma once

#include <string>

namespace rt {

// The system clipboard's text. With SDL's video running it is the desktop's clipboard;
// otherwise (headless runs, tests) the text is kept in memory, so scripts can read back what
// the game copied.
class Clipboard {
  public:
    // The process-wide clipboard.
    static Clipboard& shared();

    // Puts UTF-8 text on the clipboard; false when the system refused it.
    bool setText(const std::string& utf8);
    // The clipboard's text ("" when it holds none).
    std::string text() const;

  private:
    std::string kept_;
};

}  // namespace rt
