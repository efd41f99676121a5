/*
 * Answers the game's device-service calls from a local text file and two callbacks. The call
 * method picks the reply by name: both contact requests go through readContacts, which parses the
 * file anew each time, so edits show without a restart, while screen height and sharing go to the
 * callbacks. An unknown name gives null.
 */
#include "game/platform/DesktopContactExtension.h"

#include <fstream>

#include "game/extensions/ContactMgr.h"
#include "game/util/ZadUtil.h"
#include "runtime/native/ExtensionRegistry.h"

namespace tolka {

namespace {

// The shape, index and type are checked before reading, so a short or mistyped argument list gives
// empty text instead of a json exception.
std::string argAt(const nlohmann::json& args, std::size_t index) {
    if (!args.is_array() || index >= args.size() || !args[index].is_string()) return "";
    return args[index].get<std::string>();
}

}  // namespace

DesktopContactExtension::DesktopContactExtension(std::filesystem::path dataDirectory, DpSource dp,
                                                 ShareSink share)
    : _file(std::move(dataDirectory) / CONTACTS_FILE),
      _dp(std::move(dp)),
      _share(std::move(share)) {}

void DesktopContactExtension::install(rt::ExtensionRegistry& registry,
                                      std::filesystem::path dataDirectory, DpSource dp,
                                      ShareSink share) {
    // The factory holds its own copies, since it can run after install has returned.
    registry.add(ContactMgr::EXTENSION_ID, [=] {
        return std::make_unique<DesktopContactExtension>(dataDirectory, dp, share);
    });
}

nlohmann::json DesktopContactExtension::call(const std::string& name, const nlohmann::json& args) {
    if (name == "getContactsSimple") return readContacts(false);
    if (name == "getMyPhoneNumber") return readContacts(true);
    if (name == "GetDp") return _dp ? _dp() : 0;
    if (name == "ShareTxt") {
        if (_share) _share(argAt(args, 0), argAt(args, 1), argAt(args, 2));
        return "";
    }
    return nullptr;
}

nlohmann::json DesktopContactExtension::readContacts(bool ownNumber) const {
    nlohmann::json contacts = nlohmann::json::array();
    std::string number;
    std::ifstream in(_file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // Only the first tab separates, so later tabs stay in the phones text; a line without a
        // tab is skipped.
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string key = ZadUtil::trim(line.substr(0, tab));
        const std::string phones = ZadUtil::trim(line.substr(tab + 1));
        // The own number stays out of the contact list; with several such lines the last one wins.
        if (key == OWN_NUMBER_KEY) {
            number = phones;
        } else {
            contacts.push_back({{"phones", phones}, {"compositename", key}});
        }
    }
    if (ownNumber) return number;
    return contacts;
}

}  // namespace tolka
