#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/anim/Clock.h"

namespace rt {
class Sprite;
class Stage;
}  // namespace rt

namespace tolka {

class InterstitialPage;
class RectangleAd;
class VideoAdPage;

// The desktop's stand-in for the two ad networks of a phone: it "downloads" ads after a short
// delay, shows its own creatives (promotions of the studio's other games) on the stage's
// overlay, above everything, as a phone shows native ad views above the game, and reports
// what happened the way the networks' extensions do. Whether it has ads to give (fill) is a
// setting, so that tests and scripted runs choose; an empty unit or application id gets no ads,
// as with a real network. BannerAdExtension and VideoAdExtension are its faces to the game.
class DesktopAdNetwork {
  public:
    // A report to the extension's listeners: code and level.
    using Report = std::function<void(const std::string& code, const std::string& level)>;

    static constexpr rt::Millis LOAD_TIME = 800;         // an interstitial's download
    static constexpr rt::Millis VIDEO_LOAD_TIME = 1500;  // a video's download

    // Ads go on stage's overlay; onInstall opens the studio's page of its games.
    DesktopAdNetwork(rt::Stage& stage, bool fill, bool videoFill, std::function<void()> onInstall);
    ~DesktopAdNetwork();
    DesktopAdNetwork(const DesktopAdNetwork&) = delete;
    DesktopAdNetwork& operator=(const DesktopAdNetwork&) = delete;

    // --- fill, as settings and script commands set it ---
    bool fill() const { return _fill; }
    void setFill(bool fill) { _fill = fill; }
    bool videoFill() const { return _videoFill; }
    // No fill drops the video waiting; fill again downloads one.
    void setVideoFill(bool fill);

    // --- banners and interstitials ---
    void setBannerReport(Report report) { _bannerReport = std::move(report); }
    void setUnitIds(const std::string& banner, const std::string& interstitial);
    // Starts downloading an interstitial unless one is ready or on its way; reports
    // INTERSTITIAL_RECEIVED or INTERSTITIAL_FAILED when done.
    void cacheInterstitial();
    bool interstitialReady() const { return _ready; }
    // Shows the ready interstitial; false when none is ready. Reports INTERSTITIAL_DISMISSED
    // once it has closed.
    bool showInterstitial();
    // Shows the 300 x 250 banner of that name at a position ("topCenter", "middleCenter",
    // "bottomCenter") moved down by offset; without an ad for the banner unit it stays empty.
    bool showBanner(const std::string& name, const std::string& position, float offset);
    void hideBanner(const std::string& name);
    // The banner of that name when it shows an ad, else null.
    RectangleAd* banner(const std::string& name) const;
    InterstitialPage* interstitial() const { return _page; }

    // --- videos ---
    void setVideoReport(Report report) { _videoReport = std::move(report); }
    // Takes the application and zone ids and starts downloading a video.
    void configureVideo(const std::string& appId, const std::string& zone);
    bool videoAvailable(const std::string& zone) const;
    // Plays the downloaded video of the zone; false when there is none. Reports VIDEO_STARTED,
    // then VIDEO_FINISHED with "true" (seen to its end) or "false" (closed), then the zone's
    // availability: none, and a new video once downloaded.
    bool playVideo(const std::string& zone);
    VideoAdPage* video() const { return _video; }

    // The back key while an ad covers the screen: a video closes, an interstitial closes once
    // it may. True when an ad took the key.
    bool back();

  private:
    void loadVideo();
    void reportAvailability(bool available);
    // Takes a closed page off the overlay after the handlers now running.
    void removeLater(rt::Sprite* page);
    void sweep();
    // The overlay's top, where a newly shown ad goes.
    void raise(rt::Sprite* ad);
    int nextGame();

    rt::Stage& _stage;
    bool _fill;
    bool _videoFill;
    std::function<void()> _onInstall;
    Report _bannerReport;
    Report _videoReport;
    std::string _bannerUnit;
    std::string _interstitialUnit;
    bool _ready = false;
    std::uint64_t _loadCall = 0;
    InterstitialPage* _page = nullptr;
    std::map<std::string, RectangleAd*> _banners;
    std::string _videoApp;
    std::string _videoZone;
    bool _videoConfigured = false;
    bool _videoLoaded = false;
    std::uint64_t _videoCall = 0;
    VideoAdPage* _video = nullptr;
    int _served = 0;
    std::vector<rt::Sprite*> _leaving;
    std::uint64_t _sweepCall = 0;
};

}  // namespace tolka
