/*
 * Fetches contacts, the phone number and the screen height from a native extension, and hands it
 * texts to share. Every query first goes through connect, which reuses the current context,
 * replaces an outdated one or tries to create one, so the object can outlive a single runtime.
 * Answers are checked for their JSON type before use, and a wrong type gives the same empty result
 * as a missing extension.
 */
#include "game/extensions/ContactMgr.h"

#include <iostream>

#include "game/Main.h"
#include "runtime/json/JsonRead.h"
#include "runtime/native/ExtensionContext.h"
#include "runtime/native/ExtensionRegistry.h"

namespace tolka {

ContactMgr& ContactMgr::getInstance() {
    static ContactMgr instance;
    return instance;
}

ContactMgr::ContactMgr() {
    connect();
}

bool ContactMgr::connect() {
    // An extension the platform withdrew is not called any more, nor one of an earlier runtime.
    rt::ExtensionRegistry& registry = Main::runtime().extensions();
    if (_context && _generation != registry.generation()) _context.reset();
    if (_context) return true;
    // Tried again on later calls: the platform may register the extension after first use.
    _context = rt::ExtensionContext::create(registry, EXTENSION_ID);
    // Stored with each new context, so that the comparison above can tell when the registry has
    // moved on.
    _generation = registry.generation();
    // connect runs before every query, so without this flag a missing extension would log a line
    // each time.
    if (!_context && !_reported) {
        _reported = true;
        std::cerr << "[ContactMgr] context is null." << std::endl;
    }
    return _context != nullptr;
}

ContactMgr::~ContactMgr() = default;

std::vector<ContactRecord> ContactMgr::getContactsSimple() {
    std::vector<ContactRecord> contacts;
    if (!connect()) return contacts;
    const nlohmann::json list = _context->call("getContactsSimple");
    if (!list.is_array()) return contacts;
    for (const nlohmann::json& entry : list) {
        contacts.push_back({rt::stringOf(entry, "phones"), rt::stringOf(entry, "compositename")});
    }
    return contacts;
}

std::string ContactMgr::getMyPhoneNumber() {
    if (!connect()) return "";
    const nlohmann::json number = _context->call("getMyPhoneNumber");
    return number.is_string() ? number.get<std::string>() : "";
}

std::string ContactMgr::shareTxt(const std::string& title, const std::string& subject,
                                 const std::string& content) {
    if (!connect()) return "";
    const nlohmann::json answer =
        _context->call("ShareTxt", nlohmann::json::array({title, subject, content}));
    return answer.is_string() ? answer.get<std::string>() : "";
}

int ContactMgr::getDp() {
    if (!connect()) return 0;
    const nlohmann::json dp = _context->call("GetDp");
    // A fractional answer is accepted and cut to a whole number, so 640.5 gives 640.
    return dp.is_number() ? dp.get<int>() : 0;
}

}  // namespace tolka
