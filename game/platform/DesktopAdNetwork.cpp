/*
 * Plays the part of an ad network on the desktop: after a delay it reports an ad as loaded or
 * missing, and it shows promoted games on the stage overlay. Interstitials and videos each go
 * through loading, ready, open and closed, with at most one page of each kind open, while banners
 * are kept by name and only hidden. A load, an open page and a pending sweep are tracked in
 * members whose zero or null value means none.
 */
#include "game/platform/DesktopAdNetwork.h"

#include <nlohmann/json.hpp>

#include "game/Main.h"
#include "game/platform/BannerAdExtension.h"
#include "game/platform/InterstitialPage.h"
#include "game/platform/PromotedGames.h"
#include "game/platform/RectangleAd.h"
#include "game/platform/VideoAdExtension.h"
#include "game/platform/VideoAdPage.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/app/Stage.h"

namespace tolka {

namespace {

rt::Scheduler& scheduler() {
    return Main::runtime().scheduler();
}

// Takes the handle by reference and zeroes it, so the same call can't be cancelled twice.
void cancel(std::uint64_t& call) {
    if (call) scheduler().cancelCall(call);
    call = 0;
}

}  // namespace

DesktopAdNetwork::DesktopAdNetwork(rt::Stage& stage, bool fill, bool videoFill,
                                   std::function<void()> onInstall)
    : _stage(stage), _fill(fill), _videoFill(videoFill), _onInstall(std::move(onInstall)) {}

DesktopAdNetwork::~DesktopAdNetwork() {
    // The pending calls hold this, so they are cancelled first; the sweep then removes closed
    // pages whose delayed removal has not run yet.
    cancel(_loadCall);
    cancel(_videoCall);
    cancel(_sweepCall);
    sweep();
    for (auto& [name, banner] : _banners) (void)banner->removeFromParent();
    if (_page) (void)_page->removeFromParent();
    if (_video) (void)_video->removeFromParent();
}

int DesktopAdNetwork::nextGame() {
    // Banners, interstitials and videos share this counter: with 4 games they get 0, 1, 2, 3, then
    // 0 again, in the order the ads are created.
    return _served++ % PROMOTED_GAME_COUNT;
}

void DesktopAdNetwork::raise(rt::Sprite* ad) {
    rt::Sprite& overlay = _stage.overlay();
    // The last child is drawn on top, so a banner shown again comes above ads added since.
    overlay.setChildIndex(ad, overlay.numChildren() - 1);
}

void DesktopAdNetwork::removeLater(rt::Sprite* page) {
    // Called from the page's own handlers: it goes once they have returned.
    page->setVisible(false);
    _leaving.push_back(page);
    // One sweep serves all pages closed before it runs; its handle is zeroed first so that a later
    // close can schedule another.
    if (!_sweepCall) {
        _sweepCall = scheduler().delayCall(0, [this] {
            _sweepCall = 0;
            sweep();
        });
    }
}

void DesktopAdNetwork::sweep() {
    for (rt::Sprite* page : _leaving) (void)page->removeFromParent();
    _leaving.clear();
}

// ---------------------------------------------------------------- banners and interstitials

void DesktopAdNetwork::setUnitIds(const std::string& banner, const std::string& interstitial) {
    _bannerUnit = banner;
    _interstitialUnit = interstitial;
}

void DesktopAdNetwork::cacheInterstitial() {
    if (_ready || _loadCall) return;
    _loadCall = scheduler().delayCall(LOAD_TIME, [this] {
        _loadCall = 0;
        // Fill and unit id are read when the delay ends, so changes made during the wait count.
        // The flag is set before the report, so a handler can show the ad at once. A failed load
        // isn't repeated until cacheInterstitial is called again.
        _ready = _fill && !_interstitialUnit.empty();
        if (!_bannerReport) return;
        if (_ready) {
            _bannerReport(BannerAdExtension::INTERSTITIAL_RECEIVED, "");
        } else {
            _bannerReport(BannerAdExtension::INTERSTITIAL_FAILED, "no fill");
        }
    });
}

bool DesktopAdNetwork::showInterstitial() {
    if (!_ready || _page) return false;
    // A loaded interstitial is good for one showing; the next needs another cacheInterstitial.
    _ready = false;
    _page = _stage.overlay().add<InterstitialPage>(nextGame(), _onInstall, [this] {
        removeLater(_page);
        // Cleared after removeLater has used it and before the report, so a handler of the
        // dismissal finds no page open.
        _page = nullptr;
        if (_bannerReport) _bannerReport(BannerAdExtension::INTERSTITIAL_DISMISSED, "");
    });
    return true;
}

bool DesktopAdNetwork::showBanner(const std::string& name, const std::string& position,
                                  float offset) {
    auto it = _banners.find(name);
    if (it == _banners.end()) {
        // A banner downloads its ad once, when first shown; without one it stays empty.
        if (!_fill || _bannerUnit.empty()) return false;
        it =
            _banners.emplace(name, _stage.overlay().add<RectangleAd>(nextGame(), _onInstall)).first;
        it->second->setName(name);
    }
    RectangleAd* ad = it->second;
    // Any position other than middle or bottom counts as top. On a stage 800 high with an ad 250
    // high and offset 10, top gives 10, middle 285 and bottom 560.
    float y = offset;
    if (position == BannerAdExtension::MIDDLE_CENTER) {
        y += (rt::Stage::HEIGHT - RectangleAd::HEIGHT) / 2;
    } else if (position == BannerAdExtension::BOTTOM_CENTER) {
        y += rt::Stage::HEIGHT - RectangleAd::HEIGHT;
    }
    ad->setPosition((rt::Stage::WIDTH - RectangleAd::WIDTH) / 2, y);
    ad->setVisible(true);
    raise(ad);
    return true;
}

void DesktopAdNetwork::hideBanner(const std::string& name) {
    if (auto it = _banners.find(name); it != _banners.end()) it->second->setVisible(false);
}

RectangleAd* DesktopAdNetwork::banner(const std::string& name) const {
    const auto it = _banners.find(name);
    return it == _banners.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- videos

void DesktopAdNetwork::configureVideo(const std::string& appId, const std::string& zone) {
    _videoApp = appId;
    _videoZone = zone;
    _videoConfigured = true;
    loadVideo();
}

void DesktopAdNetwork::setVideoFill(bool fill) {
    _videoFill = fill;
    // Before configureVideo only the setting is stored; loading starts once the app and zone are
    // known.
    if (!_videoConfigured) return;
    if (!fill && _videoLoaded) {
        _videoLoaded = false;
        reportAvailability(false);
    } else if (fill) {
        loadVideo();
    }
}

void DesktopAdNetwork::loadVideo() {
    // Does nothing while a video is loaded, loading or playing, so callers needn't check the state
    // first.
    if (_videoLoaded || _videoCall || _video) return;
    _videoCall = scheduler().delayCall(VIDEO_LOAD_TIME, [this] {
        _videoCall = 0;
        // Without fill, app or zone the load ends silently, with no availability report;
        // setVideoFill(true) or configureVideo can start another.
        if (!_videoFill || _videoApp.empty() || _videoZone.empty()) return;
        _videoLoaded = true;
        reportAvailability(true);
    });
}

void DesktopAdNetwork::reportAvailability(bool available) {
    if (!_videoReport) return;
    // Availability is sent as text, "1" or empty, as in {"available":"1","zone":"a"} for zone a.
    const nlohmann::json level = {{"available", available ? "1" : ""}, {"zone", _videoZone}};
    _videoReport(VideoAdExtension::AVAILABILITY_CHANGE, level.dump());
}

bool DesktopAdNetwork::videoAvailable(const std::string& zone) const {
    return _videoLoaded && zone == _videoZone;
}

bool DesktopAdNetwork::playVideo(const std::string& zone) {
    if (!videoAvailable(zone) || _video) return false;
    _videoLoaded = false;
    if (_videoReport) _videoReport(VideoAdExtension::VIDEO_STARTED, "");
    _video = _stage.overlay().add<VideoAdPage>(nextGame(), [this](bool shownToEnd) {
        removeLater(_video);
        // Must be null before loadVideo below, which returns at once while a video page is set.
        // The next video then becomes available after the usual delay.
        _video = nullptr;
        if (_videoReport)
            _videoReport(VideoAdExtension::VIDEO_FINISHED, shownToEnd ? "true" : "false");
        reportAvailability(false);
        loadVideo();
    });
    return true;
}

// Returns whether an ad took the back key; a video goes before an interstitial.
bool DesktopAdNetwork::back() {
    if (_video) {
        _video->close();
        return true;
    }
    if (_page) {
        // An interstitial that can't be closed yet still uses up the key, so it doesn't reach the
        // game beneath.
        if (_page->closable()) _page->close();
        return true;
    }
    return false;
}

}  // namespace tolka
