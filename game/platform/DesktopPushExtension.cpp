/*
 * Imitates push registration with files in the data directory. Registering checks the sender, then
 * reuses the stored id or makes and writes a new one, and delivers it either in the return value
 * or in a status event, never both. Unregistering deletes the id file, so the next registration
 * makes a different id. The launch payload is a separate file that is consumed by reading it.
 */
#include "game/platform/DesktopPushExtension.h"

#include <fstream>
#include <random>
#include <sstream>

#include "runtime/native/ExtensionRegistry.h"

namespace tolka {

namespace {

// A sender id is the publisher's project number.
bool validSender(const std::string& sender) {
    // One to 20 decimal digits pass, so "123456" is accepted, while "12-34" and empty text are
    // not.
    return !sender.empty() && sender.size() <= 20 &&
           sender.find_first_not_of("0123456789") == std::string::npos;
}

bool validId(const std::string& id) {
    // The prefix alone is 6 characters long, so the size test demands at least one character after
    // it.
    return id.size() > 6 && id.rfind("tolka-", 0) == 0 &&
           id.find_first_not_of("tolka-0123456789abcdef") == std::string::npos;
}

std::string newId() {
    std::random_device device;
    static constexpr char HEX[] = "0123456789abcdef";
    std::string id = "tolka-";
    // With the 6-character prefix the id comes to 46 characters.
    for (int i = 0; i < 40; ++i) id.push_back(HEX[device() % 16]);
    return id;
}

// Binary mode keeps the payload's bytes as they are, without line-end translation.
std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

DesktopPushExtension::DesktopPushExtension(std::filesystem::path dataDirectory, Delivery delivery)
    : _directory(std::move(dataDirectory)), _delivery(delivery) {}

void DesktopPushExtension::install(rt::ExtensionRegistry& registry,
                                   std::filesystem::path dataDirectory, Delivery delivery) {
    registry.add(EXTENSION_ID, [dataDirectory, delivery] {
        return std::make_unique<DesktopPushExtension>(dataDirectory, delivery);
    });
}

nlohmann::json DesktopPushExtension::call(const std::string& name, const nlohmann::json& args) {
    if (name == "register") {
        const bool hasSender = args.is_array() && !args.empty() && args[0].is_string();
        return registerSender(hasSender ? args[0].get<std::string>() : "");
    }
    if (name == "unregister") {
        // The id has to be read before its file is removed, because the report carries it. With
        // nothing stored the report still goes out, with an empty level.
        const std::string id = storedId();
        std::error_code error;
        std::filesystem::remove(_directory / ID_FILE, error);
        dispatchStatus(UNREGISTERED, id);
        return "";
    }
    if (name == "getLaunchPayload") {
        const std::filesystem::path file = _directory / LAUNCH_FILE;
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) return "false";
        std::string payload = slurp(file);
        // Deleting the file after reading keeps the next start from taking the same notification
        // for a new launch.
        std::filesystem::remove(file, error);
        return payload;
    }
    return nullptr;
}

std::string DesktopPushExtension::storedId() const {
    std::string id;
    std::ifstream(_directory / ID_FILE) >> id;
    return validId(id) ? id : "";
}

std::string DesktopPushExtension::registerSender(const std::string& sender) {
    if (!validSender(sender)) {
        dispatchStatus(ERROR, "INVALID_SENDER");
        return "";
    }
    std::string id = storedId();
    if (id.empty()) {
        id = newId();
        std::error_code error;
        std::filesystem::create_directories(_directory, error);
        // Unwritable: the id lasts for this run only.
        std::ofstream(_directory / ID_FILE) << id << "\n";
    }
    // The prefix lets the caller tell an id delivered at once from the empty answer that means the
    // id arrives in a status event.
    if (_delivery == Delivery::AtOnce) return "registrationID:" + id;
    dispatchStatus(REGISTERED, id);
    return "";
}

}  // namespace tolka
