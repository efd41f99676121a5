/*
 * Wraps a native ad extension as one shared object that both makes calls and dispatches events.
 * Outgoing operations pass a function name and a JSON argument array through call, and most of
 * them then through callText, which keeps only text answers. In the other direction, a status
 * listener set up by the constructor filters the extension's reports and dispatches the accepted
 * ones to this object's listeners.
 */
#include "game/extensions/TnkANE.h"

#include <iostream>
#include <stdexcept>

#include "game/Main.h"
#include "game/extensions/TNKANEEvent.h"
#include "runtime/native/ExtensionContext.h"

namespace tolka {

namespace {

TnkANE* g_instance = nullptr;
std::unique_ptr<TnkANE> g_owned;

// Compares by text against a fixed list, so a new kind of report must be added here as well as to
// TNKANEEvent before listeners see it.
bool passedOn(const std::string& code) {
    for (const char* type :
         {TNKANEEvent::TNK_FAIL_NO_AD, TNKANEEvent::TNK_FAIL_NO_IMAGE, TNKANEEvent::TNK_FAIL_TIMEOUT,
          TNKANEEvent::TNK_FAIL_CANCELED, TNKANEEvent::TNK_FAIL_SYSTEM,
          TNKANEEvent::TNK_FULL_ONCLOSE, TNKANEEvent::TNK_FULL_ONLOAD,
          TNKANEEvent::TNK_VIDEO_ONLOAD, TNKANEEvent::TNK_VIDEO_COMPLETED,
          TNKANEEvent::TNK_VIDEO_ONCLOSE})
        if (code == type) return true;
    return false;
}

}  // namespace

TnkANE& TnkANE::getInstance() {
    if (!g_instance) g_owned = std::make_unique<TnkANE>();
    return *g_instance;
}

void TnkANE::dispose() {
    g_owned.reset();
}

TnkANE::TnkANE() {
    if (g_instance) throw std::logic_error(SINGLETON_ERROR);
    _context = rt::ExtensionContext::create(Main::runtime().extensions(), EXTENSION_ID);
    if (!_context) {
        std::cerr << "[TnkANE] context is null." << std::endl;
    } else {
        // The lambda captures this without owning it. The context is a member, so it is destroyed
        // before the EventDispatcher base that dispatchEvent relies on.
        _context->addStatusListener([this](const std::string& code, const std::string& level) {
            if (!passedOn(code)) return;
            TNKANEEvent event(code, level);
            dispatchEvent(event);
        });
    }
    g_instance = this;
}

TnkANE::~TnkANE() {
    if (g_instance == this) g_instance = nullptr;
}

nlohmann::json TnkANE::call(const std::string& name, const nlohmann::json& args) {
    // Without a context the answer is a null JSON value, which fails the type checks of the
    // callers and becomes their empty text or 0.
    return _context ? _context->call(name, args) : nlohmann::json();
}

std::string TnkANE::callText(const std::string& name, const nlohmann::json& args) {
    const nlohmann::json answer = call(name, args);
    return answer.is_string() ? answer.get<std::string>() : "";
}

std::string TnkANE::setCustno(const std::string& custno) {
    return callText("tnk_setCustno", nlohmann::json::array({custno}));
}

std::string TnkANE::showAdList(const std::string& title) {
    // An empty title is sent as no argument at all, not as an empty string.
    return callText("tnk_showAdList",
                    title.empty() ? nlohmann::json::array() : nlohmann::json::array({title}));
}

std::string TnkANE::TnkIncentiveAd(const std::string& mode) {
    return callText("tnk_incentiveAd", nlohmann::json::array({mode}));
}

std::string TnkANE::TnkVideoAd(const std::string& mode) {
    return callText("tnk_videoAd", nlohmann::json::array({mode}));
}

std::string TnkANE::ADSoo(bool flag) {
    return callText("ad_soo", nlohmann::json::array({flag}));
}

std::string TnkANE::isWifi() {
    return callText("is_wifi", nlohmann::json::array());
}

int TnkANE::getRunningServiceCnt(const std::string& className) {
    const nlohmann::json answer =
        call("get_running_service_cnt", nlohmann::json::array({className}));
    // Only whole numbers count; a fractional answer such as 2.0 gives 0.
    return answer.is_number_integer() ? answer.get<int>() : 0;
}

}  // namespace tolka
