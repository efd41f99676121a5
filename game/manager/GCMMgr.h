#pragma once

#include <memory>
#include <string>

namespace rt {
class ExtensionContext;
}

namespace tolka {

class Main;

// Registers the device for push notifications through the platform's push extension and tells
// the push server which registration id belongs to this game and whether the player wants
// notifications. The state ("1" or "0", "|", the id) is kept in "com.zad.Tolka.dataGCM" so that
// later runs send nothing and turning notifications off can still name the id.
class GCMMgr {
  public:
    static constexpr const char* GCM_GAME_ID = "Tolka";
    static constexpr const char* PUSH_PATH = "/and_gcm/inputUser.php";
    static constexpr const char* ID_MARK = "registrationID:";

    static GCMMgr& getInstance();
    GCMMgr(const GCMMgr&) = delete;
    GCMMgr& operator=(const GCMMgr&) = delete;
    ~GCMMgr();

    // "com.zad." + GCM_GAME_ID + ".dataGCM".
    static std::string stateFile();
    // The push-server request: app, regId, LANG, active ("Y" or "N") in this order, every value
    // percent-encoded.
    static std::string pushAddress(const std::string& host, const std::string& regId,
                                   const std::string& lang, bool active);

    // Start-up: the push extension of main's application and its reports; the state file, or
    // else a first registration. The sender id and the push host are main's settings.
    void init(Main* main);
    // Registers (again): notifications on. ("register" is a word of the language.)
    void registerDevice();
    // Asks the push service to drop the registration; its report turns notifications off.
    void unregister();
    // "1" (notifications on) or "0".
    const std::string& getActive() const { return _active; }
    const std::string& registrationId() const { return _regId; }
    // The last notification payload received, and whether it still waits for the application
    // to come to the front.
    const std::string& payload() const { return _payload; }
    bool payloadWaiting() const { return _payloadWaiting; }
    // The application came to the front: a waiting payload is handed on.
    void activated();
    // Main is going away, and with it the extension: back to a process that knows nothing.
    void detach();

  private:
    GCMMgr() = default;
    void listen();
    void readState(const std::string& text);
    void writeState();
    // active = "1" and the push server told.
    void sendId();
    void onRegistered(const std::string& id);
    void onUnregistered();
    void onMessage(const std::string& payload);
    void fetchLaunchPayload();
    void handOn();
    std::string call(const std::string& name, const std::string& argument = "",
                     bool withArgument = false);

    Main* _main = nullptr;
    std::unique_ptr<rt::ExtensionContext> _context;
    std::string _senderId;
    std::string _pushHost;
    std::string _active = "0";
    std::string _regId;
    std::string _payload;
    bool _payloadWaiting = false;
};

}  // namespace tolka
