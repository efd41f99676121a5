#pragma once

#include <set>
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

// How missing assets are treated: strict (tests and scripted runs) throws, otherwise each
// missing name is logged once and the caller answers with a placeholder.
class StrictMode {
  public:
    explicit StrictMode(bool on = false) : on_(on) {}

    // True when a missing asset throws.
    bool enabled() const { return on_; }
    // Turns strict mode on or off.
    void setEnabled(bool on) { on_ = on; }
    // Reports a missing asset: throws in strict mode, else logs it once per (kind, name).
    void missing(const std::string& kind, const std::string& name);

  private:
    bool on_;
    std::set<std::string> reported_;
};

}  // namespace rt
