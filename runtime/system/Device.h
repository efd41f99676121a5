#pragma once

#include <string>
#include <string_view>

namespace rt {

class Backend;

// Facts and switches of the device the game runs on: locale, keep-awake, application version.
class Device {
  public:
    explicit Device(Backend& platform) : platform_(platform) {}

    // The locale as language-REGION ("ko-KR", "en-US"): the override if set, else the
    // platform's preferred locale, else LC_ALL / LC_MESSAGES / LANG; "en-US" when nothing is known.
    std::string locale() const;
    // Forces the locale (a setting or the headless runner); "" returns to the device's.
    void setLocaleOverride(std::string locale) { localeOverride_ = std::move(locale); }
    // "ko_KR.UTF-8" -> "ko-KR", "en" -> "en"; "" for "C", "POSIX" or empty text.
    static std::string fromPosix(std::string_view posixLocale);

    // Keeps the screen from blanking while on.
    void keepAwake(bool on);
    // True while keep-awake is on.
    bool awake() const { return awake_; }

    // The version number of the application's descriptor (set by the game from its build).
    const std::string& version() const { return version_; }
    // Sets the application's version number.
    void setVersion(std::string version) { version_ = std::move(version); }

  private:
    Backend& platform_;
    std::string localeOverride_;
    std::string version_ = "0";
    bool awake_ = false;
};

}  // namespace rt
