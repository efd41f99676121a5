#pragma once

#include <string>

namespace rt {
class Stage;
}

namespace tolka {

// The share sheet's desktop stand-in: the text is copied to the clipboard, kept in the file
// "shared.txt" of the data directory and shown in a dialog that says where it went.
class DesktopShareSheet {
  public:
    static constexpr const char* SHARED_FILE = "shared.txt";

    // Shares (title, subject, content) with stage's runtime; the dialog shows on stage and
    // speaks Korean when korean is set.
    static void share(rt::Stage& stage, const std::string& title, const std::string& subject,
                      const std::string& content, bool korean);
};

}  // namespace tolka
