/*
 * Forwards two text queries to a native extension through one shared wrapper object. The
 * constructor and destructor maintain a plain pointer to the live instance, while a separate
 * owning pointer holds only what getInstance made, so getInstance also finds a directly
 * constructed instance but dispose does not free it. Both queries share one helper, which turns an
 * answer that is not text into an empty string.
 */
#include "game/extensions/AdSyncANE.h"

#include <iostream>
#include <stdexcept>

#include "game/Main.h"
#include "game/extensions/TnkANE.h"
#include "runtime/native/ExtensionContext.h"

namespace tolka {

namespace {
AdSyncANE* g_instance = nullptr;
std::unique_ptr<AdSyncANE> g_owned;
}  // namespace

AdSyncANE& AdSyncANE::getInstance() {
    if (!g_instance) g_owned = std::make_unique<AdSyncANE>();
    return *g_instance;
}

void AdSyncANE::dispose() {
    g_owned.reset();
}

AdSyncANE::AdSyncANE() {
    if (g_instance) throw std::logic_error(TnkANE::SINGLETON_ERROR);
    _context = rt::ExtensionContext::create(Main::runtime().extensions(), EXTENSION_ID);
    if (!_context)
        std::cerr << "[AdSyncANE] no extension " << EXTENSION_ID << " on this platform."
                  << std::endl;
    // Set last, so a constructor that throws leaves no pointer to a dead object.
    g_instance = this;
}

AdSyncANE::~AdSyncANE() {
    if (g_instance == this) g_instance = nullptr;
}

std::string AdSyncANE::callText(const std::string& name, const std::string& argument,
                                bool withArgument) {
    if (!_context) return "";
    const nlohmann::json answer = _context->call(
        name, withArgument ? nlohmann::json::array({argument}) : nlohmann::json::array());
    return answer.is_string() ? answer.get<std::string>() : "";
}

std::string AdSyncANE::list(const std::string& custno) {
    return callText("adsynclist", custno, true);
}

std::string AdSyncANE::deviceId() {
    return callText("deviceid", "", false);
}

}  // namespace tolka
