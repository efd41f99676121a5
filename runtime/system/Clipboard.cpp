#include "runtime/system/Clipboard.h"

#include <SDL.h>

namespace rt {

namespace {
bool systemClipboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

Clipboard& Clipboard::shared() {
    static Clipboard instance;
    return instance;
}

bool Clipboard::setText(const std::string& utf8) {
    if (!systemClipboard()) {
        kept_ = utf8;
        return true;
    }
    return SDL_SetClipboardText(utf8.c_str()) == 0;
}

std::string Clipboard::text() const {
    if (!systemClipboard()) return kept_;
    char* raw = SDL_GetClipboardText();  // never null; "" when empty or on failure
    std::string out = raw ? raw : "";
    SDL_free(raw);
    return out;
}

}  // namespace rt
