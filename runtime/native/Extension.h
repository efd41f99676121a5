#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace rt {

// The native side of one extension, registered with ExtensionRegistry under its id.
class Extension {
  public:
    // Receives a status event: code and level text.
    using StatusSink = std::function<void(const std::string& code, const std::string& level)>;

    virtual ~Extension() = default;
    // Runs the named native function; unknown names answer null.
    virtual nlohmann::json call(const std::string& name, const nlohmann::json& args) = 0;

    // Connects the extension to its context; called once by ExtensionContext.
    void attach(StatusSink sink) { sink_ = std::move(sink); }

  protected:
    // Reports a status event; listeners get it from the registry's next poll(). Safe to
    // call from any thread.
    void dispatchStatus(const std::string& code, const std::string& level) {
        if (sink_) sink_(code, level);
    }

  private:
    StatusSink sink_;
};

}  // namespace rt
