/*
 * Serves two offerwall services with one class, the service given at construction deciding which
 * set of call names an instance understands. Both end in openWall, which builds the server's page
 * address and hands it to the wired opener. They differ in where the customer number comes from:
 * Tnk stores it in an earlier call, AdSync receives it with the request itself.
 */
#include "game/platform/DesktopOfferwallExtension.h"

#include "game/extensions/AdSyncANE.h"
#include "game/extensions/TNKANEEvent.h"
#include "game/extensions/TnkANE.h"
#include "runtime/native/ExtensionRegistry.h"
#include "runtime/net/HttpLoader.h"

namespace tolka {

namespace {

constexpr const char* OK = "OK";
constexpr const char* FAIL = "FAIL";
constexpr const char* NO_AD = "NO_AD";

// The first argument as text; "" when there is none or it is not text.
std::string textArgument(const nlohmann::json& args) {
    return args.is_array() && !args.empty() && args[0].is_string() ? args[0].get<std::string>()
                                                                   : "";
}

}  // namespace

DesktopOfferwallExtension::DesktopOfferwallExtension(Service service, Wiring wiring)
    : _service(service), _wiring(std::move(wiring)) {}

void DesktopOfferwallExtension::install(rt::ExtensionRegistry& registry, const Wiring& wiring) {
    // Wiring is captured by value, so the factories stay valid after the caller's object is gone;
    // each extension then gets its own copy.
    registry.add(TnkANE::EXTENSION_ID, [wiring] {
        return std::make_unique<DesktopOfferwallExtension>(Service::Tnk, wiring);
    });
    registry.add(AdSyncANE::EXTENSION_ID, [wiring] {
        return std::make_unique<DesktopOfferwallExtension>(Service::AdSync, wiring);
    });
}

std::string DesktopOfferwallExtension::pageAddress(const std::string& host,
                                                   const std::string& service,
                                                   const std::string& custno,
                                                   const std::string& lang) {
    // The host must come without a trailing slash, as the path adds one. For service tnk, customer
    // 42 and language ko the query carries service=tnk, custno=42 and LANG=ko, with the values
    // form-encoded.
    return host + "/offerwall?" +
           rt::HttpLoader::formEncode({{"service", service}, {"custno", custno}, {"LANG", lang}});
}

nlohmann::json DesktopOfferwallExtension::call(const std::string& name,
                                               const nlohmann::json& args) {
    return _service == Service::Tnk ? callTnk(name, args) : callAdSync(name, args);
}

bool DesktopOfferwallExtension::openWall(const std::string& service, const std::string& custno) {
    if (custno.empty()) return false;
    // Language and host are asked for at each opening, so a change made while the game runs
    // applies to the next page.
    const std::string lang = _wiring.lang ? _wiring.lang() : "en";
    if (_wiring.open) _wiring.open(pageAddress(_wiring.serverHost(), service, custno, lang));
    return true;
}

nlohmann::json DesktopOfferwallExtension::callTnk(const std::string& name,
                                                  const nlohmann::json& args) {
    if (name == "tnk_setCustno") {
        // The number is kept for a later tnk_showAdList. A missing or mistyped argument clears the
        // stored number and answers FAIL.
        _custno = textArgument(args);
        return _custno.empty() ? FAIL : OK;
    }
    if (name == "tnk_showAdList") {
        if (openWall("tnk", _custno)) return OK;
        // The failure goes out twice, as a status event for listeners and as the return value for
        // the caller.
        dispatchStatus(TNKANEEvent::TNK_FAIL_SYSTEM, "no customer number");
        return FAIL;
    }
    if (name == "tnk_incentiveAd" || name == "tnk_videoAd") {
        const std::string mode = textArgument(args);
        // Asking is answered; showing reports that there is nothing to show.
        if (mode == TnkANE::TNK_HAS_AD) return "N";
        dispatchStatus(TNKANEEvent::TNK_FAIL_NO_AD, mode);
        return NO_AD;
    }
    if (name == "ad_soo") return OK;
    // A desktop is not on a metered connection.
    if (name == "is_wifi") return "Y";
    if (name == "get_running_service_cnt") return 0;
    return nullptr;
}

nlohmann::json DesktopOfferwallExtension::callAdSync(const std::string& name,
                                                     const nlohmann::json& args) {
    // Unlike the Tnk wall, a missing customer number here gives only the FAIL answer, with no
    // status event.
    if (name == "adsynclist") return openWall("adsync", textArgument(args)) ? OK : FAIL;
    if (name == "deviceid") return _wiring.deviceId ? _wiring.deviceId() : "";
    return nullptr;
}

}  // namespace tolka
