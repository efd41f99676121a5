#pragma once

#include <filesystem>
#include <string>

#include "runtime/native/Extension.h"

namespace rt {
class ExtensionRegistry;
}

namespace tolka {

// The push-messaging extension on a desktop. It hands out a registration id of its own, kept in
// the file "push-registration" of the data directory until unregistered, as a phone keeps its
// id between runs. The id comes back at once from "register" ("registrationID:<id>") or only
// later in a REGISTERED report, as the Delivery setting says; "unregister" is answered by an
// UNREGISTERED report. A notification that launched the application is the text of the file
// "push-launch" (read once); without one "getLaunchPayload" answers "false". A desktop
// receives no notifications while it runs.
class DesktopPushExtension : public rt::Extension {
  public:
    static constexpr const char* EXTENSION_ID = "push.messaging";
    static constexpr const char* ID_FILE = "push-registration";
    static constexpr const char* LAUNCH_FILE = "push-launch";
    // Report codes; the level is the id, the payload or the error code.
    static constexpr const char* REGISTERED = "REGISTERED";
    static constexpr const char* UNREGISTERED = "UNREGISTERED";
    static constexpr const char* MESSAGE = "MESSAGE";
    static constexpr const char* ERROR = "ERROR";
    static constexpr const char* RECOVERABLE_ERROR = "RECOVERABLE_ERROR";

    enum class Delivery { AtOnce, Later };

    DesktopPushExtension(std::filesystem::path dataDirectory, Delivery delivery);

    // "register" [sender id], "unregister", "getLaunchPayload"; other names answer null.
    nlohmann::json call(const std::string& name, const nlohmann::json& args) override;

    static void install(rt::ExtensionRegistry& registry, std::filesystem::path dataDirectory,
                        Delivery delivery);

  private:
    std::string registerSender(const std::string& sender);
    std::string storedId() const;

    std::filesystem::path _directory;
    Delivery _delivery;
};

}  // namespace tolka
