/*
 * Registers the device for push notifications and tells the push server when its id comes or goes.
 * init connects the extension, then either restores the saved state or registers and saves it.
 * Later changes arrive as status events through listen, which update the active flag and the id,
 * inform the server and write the state file. Message payloads are held until activated is called.
 */
#include "game/manager/GCMMgr.h"

#include <iostream>

#include "game/Main.h"
#include "game/net/OneWayGet.h"
#include "game/platform/DesktopPushExtension.h"
#include "runtime/native/ExtensionContext.h"
#include "runtime/net/HttpLoader.h"
#include "runtime/storage/Storage.h"

namespace tolka {

GCMMgr& GCMMgr::getInstance() {
    static GCMMgr instance;
    return instance;
}

GCMMgr::~GCMMgr() = default;

std::string GCMMgr::stateFile() {
    return std::string("com.zad.") + GCM_GAME_ID + ".dataGCM";
}

std::string GCMMgr::pushAddress(const std::string& host, const std::string& regId,
                                const std::string& lang, bool active) {
    return host + PUSH_PATH + "?" +
           rt::HttpLoader::formEncode({{"app", GCM_GAME_ID},
                                       {"regId", regId},
                                       {"LANG", lang},
                                       {"active", active ? "Y" : "N"}});
}

void GCMMgr::init(Main* main) {
    // Has to come first: it clears _main and the old context, id and payload, which would
    // otherwise wipe or mix with the values set below.
    detach();
    _main = main;
    _senderId = main->settings().pushSender;
    _pushHost = main->settings().pushHost;
    _context = rt::ExtensionContext::create(Main::runtime().extensions(),
                                            DesktopPushExtension::EXTENSION_ID);
    if (_context) {
        // Listening starts before registerDevice, so a status sent during registration is not
        // missed.
        listen();
    } else {
        std::cerr << "[GCMMgr] no push extension on this platform." << std::endl;
    }
    // A readable state file ends init here, so the device registers from init only while there is
    // none.
    if (std::optional<std::string> state = Main::runtime().storage().readString(stateFile())) {
        readState(*state);
        return;
    }
    registerDevice();
}

void GCMMgr::detach() {
    _context.reset();
    _main = nullptr;
    _active = "0";
    _regId.clear();
    _payload.clear();
    _payloadWaiting = false;
}

void GCMMgr::listen() {
    _context->addStatusListener([this](const std::string& code, const std::string& level) {
        if (code == DesktopPushExtension::REGISTERED) onRegistered(level);
        if (code == DesktopPushExtension::UNREGISTERED) onUnregistered();
        if (code == DesktopPushExtension::MESSAGE) onMessage(level);
        // Errors, recoverable or not, leave the state as it is.
    });
}

std::string GCMMgr::call(const std::string& name, const std::string& argument, bool withArgument) {
    if (!_context) return "";
    // The argument travels as an array of one, or an empty array without one. Callers get "" both
    // for a missing extension and for an answer that is no string.
    const nlohmann::json answer = _context->call(
        name, withArgument ? nlohmann::json::array({argument}) : nlohmann::json::array());
    return answer.is_string() ? answer.get<std::string>() : "";
}

void GCMMgr::readState(const std::string& text) {
    // Splits at the first bar: "1|abc" gives active "1" and id "abc". Without a bar the whole text
    // is the flag and the id is empty; a flag other than "1" counts as "0".
    const std::size_t bar = text.find('|');
    _active = text.substr(0, bar) == "1" ? "1" : "0";
    _regId = bar == std::string::npos ? "" : text.substr(bar + 1);
}

void GCMMgr::writeState() {
    // A failed write is ignored: the values in memory stay.
    (void)Main::runtime().storage().writeString(stateFile(), _active + "|" + _regId);
}

void GCMMgr::registerDevice() {
    const std::string answer = call("register", _senderId, true);
    if (answer.find(ID_MARK) != std::string::npos) {
        // The id is what follows the first colon. Without a colon, npos + 1 wraps to 0 and the
        // whole answer is taken.
        _regId = answer.substr(answer.find(':') + 1);
        sendId();
        fetchLaunchPayload();
    }
    // When the answer held no id, one can still arrive later as a REGISTERED status, which
    // onRegistered stores.
    _active = "1";
    writeState();
}

void GCMMgr::unregister() {
    // The answer is not used; id and state change when the UNREGISTERED status reaches
    // onUnregistered.
    call("unregister");
}

void GCMMgr::sendId() {
    _active = "1";
    sendOneWayGet(pushAddress(_pushHost, _regId, Main::LANG, true));
}

void GCMMgr::onRegistered(const std::string& id) {
    _regId = id;
    sendId();
    // Kept, so that a later run can still tell the push server when notifications go off.
    writeState();
}

void GCMMgr::onUnregistered() {
    if (_regId.empty()) return;
    // Sent before the id is cleared, since the address needs it. A repeated status then finds no
    // id and returns above.
    sendOneWayGet(pushAddress(_pushHost, _regId, Main::LANG, false));
    _active = "0";
    _regId.clear();
    writeState();
}

void GCMMgr::onMessage(const std::string& payload) {
    // A newer message replaces one still waiting.
    _payload = payload;
    _payloadWaiting = true;
}

void GCMMgr::activated() {
    if (_payloadWaiting) handOn();
}

void GCMMgr::fetchLaunchPayload() {
    const std::string launch = call("getLaunchPayload");
    // Both an empty answer and the text "false" mean that there is no launch payload.
    if (launch.empty() || launch == "false") return;
    _payload = launch;
    handOn();
}

void GCMMgr::handOn() {
    // The platform showed the notification; the game does nothing with what it says.
    _payloadWaiting = false;
}

}  // namespace tolka
