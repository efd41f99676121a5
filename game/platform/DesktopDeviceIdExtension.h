#pragma once

#include <filesystem>
#include <string>

#include "runtime/native/Extension.h"

namespace rt {
class ExtensionRegistry;
}

namespace tolka {

// The device-id extension on a desktop: a random id made on the first run and kept in the file
// "device-id" of the data directory, so the same computer stays the same device.
class DesktopDeviceIdExtension : public rt::Extension {
  public:
    static constexpr const char* EXTENSION_ID = "device.identity";
    static constexpr const char* ID_FILE = "device-id";

    explicit DesktopDeviceIdExtension(std::filesystem::path dataDirectory);

    // "getDeviceId" answers the id; other names answer null.
    nlohmann::json call(const std::string& name, const nlohmann::json& args) override;

    // Registers the extension under its id in registry.
    static void install(rt::ExtensionRegistry& registry, std::filesystem::path dataDirectory);
    // The device id through the extension registered in registry; "" when there is none.
    static std::string readDeviceId(rt::ExtensionRegistry& registry);

  private:
    std::string deviceId();

    std::filesystem::path _file;
};

}  // namespace tolka
