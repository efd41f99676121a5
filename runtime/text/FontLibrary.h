#pragma once

#include <map>
#include <string>
#include <utility>

namespace rt {

class StrictMode;

// Maps the font names the game uses to font files. "Verdana" (the game's default face) maps to
// NanumSquareRound, which covers Hangul and Latin. A name without a file fails in strict mode and
// otherwise falls back to the default face (logged once).
class FontLibrary {
  public:
    // The library of the fonts installed here; missing names are reported to strict.
    explicit FontLibrary(StrictMode& strict);
    // Registers regular and bold files for a name (bold may be empty: regular is used).
    void registerFont(const std::string& name, const std::string& regularPath,
                      const std::string& boldPath = "");
    // The file for name in that weight.
    std::string path(const std::string& name, bool bold) const;
    // True when the name is registered.
    bool has(const std::string& name) const;

  private:
    StrictMode& strict_;
    std::map<std::string, std::pair<std::string, std::string>> fonts_;
};

}  // namespace rt
