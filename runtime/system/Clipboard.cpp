/*
 * Passes text to and from the platform's clipboard, or through kept_ when the platform has none.
 */
#include "runtime/system/Clipboard.h"

#include "runtime/app/Backend.h"

namespace rt {

bool Clipboard::setText(const std::string& utf8) {
    if (!platform_.hasClipboard()) {
        kept_ = utf8;
        return true;
    }
    return platform_.setClipboardText(utf8);
}

std::string Clipboard::text() const {
    return platform_.hasClipboard() ? platform_.clipboardText() : kept_;
}

}  // namespace rt
