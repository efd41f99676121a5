#pragma once

#include <memory>
#include <string>

namespace rt {
class ExtensionContext;
}

namespace tolka {

// The AdSync offerwall extension as the game calls it; without the extension every call
// answers "" and the game goes on.
class AdSyncANE {
  public:
    static constexpr const char* EXTENSION_ID = "com.zad.AdSyncANE";

    // The one instance, made on first use on the running application's extensions.
    static AdSyncANE& getInstance();
    // Drops the instance made by getInstance (its extension belongs to the application).
    static void dispose();

    // Throws TnkANE::SINGLETON_ERROR when an instance exists.
    AdSyncANE();
    ~AdSyncANE();
    AdSyncANE(const AdSyncANE&) = delete;
    AdSyncANE& operator=(const AdSyncANE&) = delete;

    // The offerwall for the customer number.
    std::string list(const std::string& custno);
    std::string deviceId();

    bool hasContext() const { return _context != nullptr; }

  private:
    std::string callText(const std::string& name, const std::string& argument, bool withArgument);

    std::unique_ptr<rt::ExtensionContext> _context;
};

}  // namespace tolka
