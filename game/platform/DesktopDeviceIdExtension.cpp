/*
 * Gives the computer a random id that persists between runs. Asking for the id reads the file
 * first, and a new one is made and written only when the file holds no valid id. readDeviceId
 * takes the same path through the registry, so install has to come before it.
 */
#include "game/platform/DesktopDeviceIdExtension.h"

#include <fstream>
#include <random>

#include "runtime/native/ExtensionContext.h"
#include "runtime/native/ExtensionRegistry.h"

namespace tolka {

namespace {

// Accepts just the form newId makes, 32 lowercase hex digits, so a truncated file fails here and
// gets a fresh id.
bool validId(const std::string& id) {
    if (id.size() != 32) return false;
    return id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string newId() {
    std::random_device device;
    static constexpr char HEX[] = "0123456789abcdef";
    std::string id;
    // Each digit carries 4 random bits, so the 32 digits hold 128.
    for (int i = 0; i < 32; ++i) id.push_back(HEX[device() % 16]);
    return id;
}

}  // namespace

DesktopDeviceIdExtension::DesktopDeviceIdExtension(std::filesystem::path dataDirectory)
    : _file(std::move(dataDirectory) / ID_FILE) {}

void DesktopDeviceIdExtension::install(rt::ExtensionRegistry& registry,
                                       std::filesystem::path dataDirectory) {
    registry.add(EXTENSION_ID, [dataDirectory] {
        return std::make_unique<DesktopDeviceIdExtension>(dataDirectory);
    });
}

std::string DesktopDeviceIdExtension::readDeviceId(rt::ExtensionRegistry& registry) {
    const auto context = rt::ExtensionContext::create(registry, EXTENSION_ID);
    if (!context) return "";
    const nlohmann::json id = context->call("getDeviceId");
    return id.is_string() ? id.get<std::string>() : "";
}

nlohmann::json DesktopDeviceIdExtension::call(const std::string& name, const nlohmann::json&) {
    if (name == "getDeviceId") return deviceId();
    return nullptr;
}

std::string DesktopDeviceIdExtension::deviceId() {
    std::string id;
    // Reading one token drops the newline written after the id; a missing file leaves the text
    // empty, which validId rejects.
    std::ifstream(_file) >> id;
    if (validId(id)) return id;
    id = newId();
    std::error_code error;
    std::filesystem::create_directories(_file.parent_path(), error);
    // Unwritable: the id lasts for this run only.
    std::ofstream(_file) << id << "\n";
    return id;
}

}  // namespace tolka
