#pragma once

#include <stdexcept>
#include <string>

namespace rt {

// Thrown in strict mode when a named texture, frame sequence or font cannot be found.
class MissingAssetError : public std::runtime_error {
  public:
    // kind is "texture", "frames" or "font"; name is what was asked for.
    MissingAssetError(const std::string& kind, const std::string& name)
        : std::runtime_error("missing " + kind + ": " + name), name_(name) {}
    // The missing name.
    const std::string& name() const { return name_; }

  private:
    std::string name_;
};

// Process-wide switch for how missing assets are treated (tests and scripted runs turn it on).
class StrictMode {
  public:
    // True when a missing asset throws.
    static bool enabled();
    // Turns strict mode on or off.
    static void setEnabled(bool on);
    // Reports a missing asset: throws in strict mode, else logs it once per (kind, name).
    static void missing(const std::string& kind, const std::string& name);
};

}  // namespace rt
