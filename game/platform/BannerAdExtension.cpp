/*
 * Translates named extension calls with JSON arguments into calls on the desktop network, and
 * passes the network's interstitial reports back as status events. Results known at once are
 * returned from call; the outcome of loading an interstitial arrives later as a status.
 */
#include "game/platform/BannerAdExtension.h"

#include "game/platform/DesktopAdNetwork.h"
#include "game/platform/ExtensionArgs.h"
#include "runtime/native/ExtensionRegistry.h"

namespace tolka {

BannerAdExtension::BannerAdExtension(DesktopAdNetwork& network) : _network(network) {
    _network.setBannerReport(
        [this](const std::string& code, const std::string& level) { dispatchStatus(code, level); });
}

BannerAdExtension::~BannerAdExtension() {
    // The report callback holds this, and the network lives longer than the extension, so it must
    // be cleared here.
    _network.setBannerReport({});
}

void BannerAdExtension::install(rt::ExtensionRegistry& registry, DesktopAdNetwork& network) {
    registry.add(EXTENSION_ID, [&network] { return std::make_unique<BannerAdExtension>(network); });
}

nlohmann::json BannerAdExtension::call(const std::string& name, const nlohmann::json& args) {
    if (name == SET_UNIT_IDS) {
        _network.setUnitIds(textArg(args, 0), textArg(args, 1));
        return true;
    }
    if (name == CACHE_INTERSTITIAL) {
        _network.cacheInterstitial();
        // True only means that the request was taken; whether an ad was found comes with the
        // received or failed status.
        return true;
    }
    if (name == IS_INTERSTITIAL_READY) return _network.interstitialReady();
    if (name == SHOW_INTERSTITIAL) return _network.showInterstitial();
    if (name == SHOW_BANNER) {
        // Only the medium rectangle exists on this network.
        if (textArg(args, 1) != MEDIUM_RECTANGLE) return false;
        return _network.showBanner(textArg(args, 0), textArg(args, 2),
                                   static_cast<float>(numberArg(args, 3)));
    }
    if (name == HIDE_BANNER) {
        _network.hideBanner(textArg(args, 0));
        return true;
    }
    // An unknown function name answers null, which a caller can tell from the false of a refused
    // request.
    return nullptr;
}

}  // namespace tolka
