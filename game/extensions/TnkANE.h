#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "runtime/events/EventDispatcher.h"

namespace rt {
class ExtensionContext;
}

namespace tolka {

// The TNK offerwall extension as the game calls it. Each operation runs the native function of
// the same purpose and returns its answer; without the extension every call answers "" (0) and
// the game goes on. The extension's status reports of the kinds TNKANEEvent names are
// dispatched as TNKANEEvents; others are dropped.
class TnkANE : public rt::EventDispatcher {
  public:
    static constexpr const char* EXTENSION_ID = "com.zad.TnkANE";
    static constexpr const char* SINGLETON_ERROR =
        "This is a singleton, use getInstance, do not call the constructor directly";
    static constexpr const char* TNK_PREPARE = "PREPARE";
    static constexpr const char* TNK_SHOW = "SHOW";
    static constexpr const char* TNK_PREPARE_SHOW = "PREPARE_SHOW";
    static constexpr const char* TNK_HAS_AD = "HAS_AD";

    // The one instance, made on first use on the running application's extensions.
    static TnkANE& getInstance();
    // Drops the instance made by getInstance (its extension belongs to the application).
    static void dispose();

    // Throws SINGLETON_ERROR when an instance exists.
    TnkANE();
    ~TnkANE() override;

    std::string setCustno(const std::string& custno);
    // The offerwall; a title of "" leaves the extension's own.
    std::string showAdList(const std::string& title = "");
    std::string TnkIncentiveAd(const std::string& mode = TNK_PREPARE_SHOW);
    std::string TnkVideoAd(const std::string& mode = TNK_HAS_AD);
    std::string ADSoo(bool flag = true);
    std::string isWifi();
    int getRunningServiceCnt(const std::string& className);

    bool hasContext() const { return _context != nullptr; }

  private:
    nlohmann::json call(const std::string& name, const nlohmann::json& args);
    std::string callText(const std::string& name, const nlohmann::json& args);

    std::unique_ptr<rt::ExtensionContext> _context;
};

}  // namespace tolka
