/*
 * Keeps a map from font name to a regular and a bold file path, filled with three names at
 * construction and open to more through registerFont. A lookup of an unknown name is reported to
 * the strict-mode object and, if that returns, answered from the Verdana entry.
 */
#include "runtime/text/FontLibrary.h"

#include "runtime/app/StrictMode.h"

namespace rt {

namespace {
const char* const NANUM = "/usr/share/fonts/truetype/nanum/";
}

FontLibrary::FontLibrary(StrictMode& strict) : strict_(strict) {
    std::string dir = NANUM;
    // The game names one face for every label; the rounded Hangul face matches the art's lettering.
    registerFont("Verdana", dir + "NanumSquareRoundR.ttf", dir + "NanumSquareRoundB.ttf");
    registerFont("NanumGothic", dir + "NanumGothic.ttf", dir + "NanumGothicBold.ttf");
    registerFont("NanumSquareRound", dir + "NanumSquareRoundR.ttf", dir + "NanumSquareRoundB.ttf");
}

void FontLibrary::registerFont(const std::string& name, const std::string& regularPath,
                               const std::string& boldPath) {
    fonts_[name] = {regularPath, boldPath};
}

bool FontLibrary::has(const std::string& name) const {
    return fonts_.count(name) > 0;
}

std::string FontLibrary::path(const std::string& name, bool bold) const {
    auto it = fonts_.find(name);
    if (it == fonts_.end()) {
        strict_.missing("font", name);
        // Relies on the constructor having registered Verdana: no method erases names, so this
        // finds an entry to dereference below.
        it = fonts_.find("Verdana");
    }
    const auto& [regular, boldFile] = it->second;
    return bold && !boldFile.empty() ? boldFile : regular;
}

}  // namespace rt
