#pragma once

#include <memory>

#include "runtime/native/Extension.h"

namespace rt {
class ExtensionRegistry;
}

namespace tolka {

class DesktopAdNetwork;

// The banner and interstitial extension as the game calls it, answered on the desktop by the
// stand-in network. Functions (arguments as a JSON array): SET_UNIT_IDS [banner, interstitial],
// CACHE_INTERSTITIAL [], IS_INTERSTITIAL_READY [] -> bool, SHOW_INTERSTITIAL [] -> bool,
// SHOW_BANNER [name, size, position, offset] -> bool, HIDE_BANNER [name]. Status reports: the
// three INTERSTITIAL_ codes.
class BannerAdExtension : public rt::Extension {
  public:
    static constexpr const char* EXTENSION_ID = "ads.banner";
    static constexpr const char* SET_UNIT_IDS = "setUnitIds";
    static constexpr const char* CACHE_INTERSTITIAL = "cacheInterstitial";
    static constexpr const char* IS_INTERSTITIAL_READY = "isInterstitialReady";
    static constexpr const char* SHOW_INTERSTITIAL = "showInterstitial";
    static constexpr const char* SHOW_BANNER = "showBanner";
    static constexpr const char* HIDE_BANNER = "hideBanner";
    static constexpr const char* INTERSTITIAL_RECEIVED = "interstitialReceived";
    static constexpr const char* INTERSTITIAL_FAILED = "interstitialFailedToLoad";
    static constexpr const char* INTERSTITIAL_DISMISSED = "interstitialDismissed";
    static constexpr const char* MEDIUM_RECTANGLE = "300x250";
    static constexpr const char* TOP_CENTER = "topCenter";
    static constexpr const char* MIDDLE_CENTER = "middleCenter";
    static constexpr const char* BOTTOM_CENTER = "bottomCenter";

    explicit BannerAdExtension(DesktopAdNetwork& network);
    ~BannerAdExtension() override;

    nlohmann::json call(const std::string& name, const nlohmann::json& args) override;

    // Registers the extension; every context made from it talks to network, which must
    // outlive them.
    static void install(rt::ExtensionRegistry& registry, DesktopAdNetwork& network);

  private:
    DesktopAdNetwork& _network;
};

}  // namespace tolka
