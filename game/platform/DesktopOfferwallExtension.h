#pragma once

#include <functional>
#include <string>

#include "runtime/native/Extension.h"

namespace rt {
class ExtensionRegistry;
}

namespace tolka {

// The TNK and AdSync offerwall extensions on a desktop: the offerwall is the game server's own
// offer page for the customer number (GET /offerwall?service=&custno=&LANG=), opened like
// every other outside link. A completed offer reaches the account through the server, as with
// a real offerwall. The extensions' ad products that the desktop lacks answer "no ad".
class DesktopOfferwallExtension : public rt::Extension {
  public:
    enum class Service { Tnk, AdSync };

    struct Wiring {
        std::function<std::string()> serverHost;       // the offer page's host, when it opens
        std::function<std::string()> lang;             // "ko" or "en", read when a page opens
        std::function<void(const std::string&)> open;  // opens an address
        std::function<std::string()> deviceId;
    };

    DesktopOfferwallExtension(Service service, Wiring wiring);

    nlohmann::json call(const std::string& name, const nlohmann::json& args) override;

    // Registers both extensions under the ids the game asks for.
    static void install(rt::ExtensionRegistry& registry, const Wiring& wiring);
    // The offer page of a service ("tnk", "adsync") for a customer number.
    static std::string pageAddress(const std::string& host, const std::string& service,
                                   const std::string& custno, const std::string& lang);

  private:
    nlohmann::json callTnk(const std::string& name, const nlohmann::json& args);
    nlohmann::json callAdSync(const std::string& name, const nlohmann::json& args);
    // Opens the offer page; false without a customer number.
    bool openWall(const std::string& service, const std::string& custno);

    Service _service;
    Wiring _wiring;
    std::string _custno;
};

}  // namespace tolka
