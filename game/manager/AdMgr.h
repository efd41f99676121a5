#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "runtime/events/EventDispatcher.h"

namespace rt {
class ExtensionContext;
}  // namespace rt

namespace tolka {

class Main;

// The game's paid ads: full-screen interstitials between lobby visits, the medium rectangle of
// the exit popup and the rewarded video behind the ad-free button; one video seen to its end
// turns interstitials off for the rest of the run. The ads come from a banner/interstitial
// extension and a video extension; the account ids are client settings. Nothing happens while
// the build's ad switch is off, in a debug build, or before preLoad. The views it concerns (the
// ad-free button, the exit popup, the root the full-screen ad covers) listen to events() for
// AdEvents.
class AdMgr {
  public:
    static constexpr double DEFAULT_PROBABILITY = 0.5;
    // Seconds before another interstitial is asked for after one closed or failed to load.
    static constexpr double RECACHE_DELAY = 3;
    static constexpr const char* EXIT_BANNER = "exitBanner";
    static constexpr const char* VIDEO_APP_VERSION = "1.0";

    static AdMgr& getInstance();

    AdMgr(const AdMgr&) = delete;
    AdMgr& operator=(const AdMgr&) = delete;
    ~AdMgr();

    // Start-up (Main): connects both extensions, caches the first interstitial, loads the exit
    // rectangle, configures the video extension, and listens for the version check.
    void preLoad();
    // The version check's result: the interstitial probability ("full_banner_prob") and the
    // exit popup's promotions ("admob_exit_house").
    void init(const nlohmann::json& result, Main* main);
    // Shows an interstitial with this probability (-1: the server's) when one is ready.
    void showFullBanner(double probability = -1);
    // Shows (at a position of the extension, moved down by offset) or hides the exit popup's
    // medium rectangle.
    void showMediumAd(bool show, const std::string& position = "", float offset = 0);
    // The ad-free button was tapped: asks whether to watch a video.
    void askAdfree();
    // Opens or closes the exit popup (the back key).
    void showExit();

    // Main is going away, and with it the runtime the extensions belong to.
    void detach();

    rt::EventDispatcher& events() { return _events; }
    double probability() const { return _probability; }
    bool adfree() const { return _adfree; }
    // The interstitials shown since preLoad.
    int shownCount() const { return _shown; }

  private:
    AdMgr() = default;
    bool on() const;
    void connectBanner();
    void connectVideo();
    void cacheInterstitial();
    void cacheLater();
    void onBannerStatus(const std::string& code, const std::string& level);
    void onVideoStatus(const std::string& code, const std::string& level);
    void send(const char* type);
    void watch();
    void videoFinished(bool shownToEnd);

    Main* _main = nullptr;
    std::unique_ptr<rt::ExtensionContext> _banner;
    std::unique_ptr<rt::ExtensionContext> _video;
    double _probability = DEFAULT_PROBABILITY;
    bool _adfree = false;
    std::uint64_t _cacheCall = 0;
    // Tells this preLoad's version listener from those of earlier runs in the same process.
    int _generation = 0;
    int _shown = 0;
    rt::EventDispatcher _events;
};

}  // namespace tolka
