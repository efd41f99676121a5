/*
 * Decides when paid banner, full-screen and video ads appear and tells the views about it through
 * events. preLoad binds the object to the running Main, connects the native extensions and listens
 * for the version result, from which init takes a show probability and promotions. Status reports
 * come back through two listeners, which uncover the game, schedule the next caching or grant the
 * ad-free state. detach drops the connections and resets the state, and a generation number keeps
 * an outdated version listener from acting.
 */
#include "game/manager/AdMgr.h"

#include "game/Main.h"
#include "game/events/AdEvent.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/platform/BannerAdExtension.h"
#include "game/platform/VideoAdExtension.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/app/Application.h"
#include "runtime/json/JsonRead.h"
#include "runtime/native/ExtensionContext.h"
#include "runtime/system/Random.h"
#include "runtime/ui/AlertDialog.h"

namespace tolka {

namespace {

// A native call's true answer; anything else (null from a missing function) is no.
bool yes(const nlohmann::json& answer) {
    return answer.is_boolean() && answer.get<bool>();
}

}  // namespace

AdMgr& AdMgr::getInstance() {
    static AdMgr instance;
    return instance;
}

AdMgr::~AdMgr() = default;

// Needs the banner context, so without it init, showFullBanner, showMediumAd and the VIDEO_READY
// event all do nothing, even if the video extension is connected.
bool AdMgr::on() const {
    return Main::adFlag && !Main::debug && _banner;
}

void AdMgr::preLoad() {
    // Must come before _main is set, because detach clears it; it also lets a repeated preLoad
    // start from reset state.
    detach();
    _main = &Main::current();
    const ClientSettings& settings = _main->settings();
    connectBanner();
    if (_banner) {
        _banner->call(BannerAdExtension::SET_UNIT_IDS,
                      {settings.bannerUnit, settings.interstitialUnit});
        cacheInterstitial();
        // Shown and hidden at once: its ad is there before the exit popup first needs it.
        showMediumAd(true, BannerAdExtension::MIDDLE_CENTER, 0);
        showMediumAd(false);
    }
    connectVideo();
    // The listener keeps this number by value. If detach left the count at 5, the listener holds
    // 6; the next detach makes it 7, and a result arriving after that no longer reaches init.
    const int generation = ++_generation;
    ConnectMgr::getInstance().addVersionListener([generation](const nlohmann::json& result) {
        AdMgr& ads = getInstance();
        if (ads._generation == generation && ads._main) ads.init(result, ads._main);
    });
}

void AdMgr::connectBanner() {
    _banner =
        rt::ExtensionContext::create(Main::runtime().extensions(), BannerAdExtension::EXTENSION_ID);
    if (!_banner) return;
    _banner->addStatusListener(
        [this](const std::string& code, const std::string& level) { onBannerStatus(code, level); });
}

void AdMgr::connectVideo() {
    _video =
        rt::ExtensionContext::create(Main::runtime().extensions(), VideoAdExtension::EXTENSION_ID);
    // An unsupported extension is dropped at once, so watch only has to test the pointer.
    if (!_video || !yes(_video->call(VideoAdExtension::IS_SUPPORTED))) {
        _video.reset();
        return;
    }
    // Added before CONFIGURE, so that a report raised during that call already finds its listener.
    _video->addStatusListener(
        [this](const std::string& code, const std::string& level) { onVideoStatus(code, level); });
    const ClientSettings& settings = _main->settings();
    _video->call(VideoAdExtension::CONFIGURE,
                 {VIDEO_APP_VERSION, settings.videoApp, settings.videoZone});
}

void AdMgr::detach() {
    // Tests _main, so it has to stand above the line that clears it; otherwise the delayed call
    // would stay scheduled.
    if (_cacheCall && _main) Main::runtime().scheduler().cancelCall(_cacheCall);
    _cacheCall = 0;
    _banner.reset();
    _video.reset();
    _main = nullptr;
    _probability = DEFAULT_PROBABILITY;
    _adfree = false;
    _shown = 0;
    ++_generation;
}

void AdMgr::send(const char* type) {
    AdEvent event(type);
    _events.dispatchEvent(event);
}

void AdMgr::init(const nlohmann::json& result, Main* main) {
    if (!on()) return;
    _main = main;
    // A probability that is missing or not a number never wins.
    const auto prob = result.find("full_banner_prob");
    _probability = prob != result.end() && prob->is_number() ? prob->get<double>() : 0;
    const auto list = result.find("admob_exit_house");
    AdEvent promotions(AdEvent::EXIT_PROMOTIONS,
                       list != result.end() ? *list : nlohmann::json());
    // Sent even when the result has no list; the event then carries a null value.
    _events.dispatchEvent(promotions);
}

// ---------------------------------------------------------------- interstitials

void AdMgr::cacheInterstitial() {
    if (_banner) _banner->call(BannerAdExtension::CACHE_INTERSTITIAL);
}

void AdMgr::cacheLater() {
    rt::Scheduler& scheduler = Main::runtime().scheduler();
    // Keeps at most one caching call pending: a new request restarts the delay instead of adding a
    // second call.
    if (_cacheCall) scheduler.cancelCall(_cacheCall);
    _cacheCall = scheduler.delayCall(rt::seconds(RECACHE_DELAY), [this] {
        // The call has run, so its handle is forgotten before anything could try to cancel it.
        _cacheCall = 0;
        cacheInterstitial();
    });
}

void AdMgr::showFullBanner(double probability) {
    if (!on() || _adfree) return;
    if (probability == -1) probability = _probability;
    // The comparison is strict: with a probability of 0.3, a draw of 0.2 goes on to the ad and a
    // draw of 0.3 does not. An argument of -1 has been replaced by the stored probability by now.
    if (!(probability > Main::runtime().random().next())) return;
    if (!yes(_banner->call(BannerAdExtension::IS_INTERSTITIAL_READY))) return;
    // The ad covers the whole screen: the game's tree stops drawing and taking touches.
    send(AdEvent::COVERED);
    // On success the matching UNCOVERED comes later, from the dismissal report in onBannerStatus.
    // On refusal no dismissal is to be expected, so it is sent here, or the views would stay
    // covered.
    if (yes(_banner->call(BannerAdExtension::SHOW_INTERSTITIAL))) {
        ++_shown;
    } else {
        send(AdEvent::UNCOVERED);
    }
}

void AdMgr::onBannerStatus(const std::string& code, const std::string&) {
    if (code == BannerAdExtension::INTERSTITIAL_DISMISSED) {
        if (_main) send(AdEvent::UNCOVERED);
        cacheLater();
    } else if (code == BannerAdExtension::INTERSTITIAL_FAILED) {
        // A failure is retried after the same delay as a dismissal, but sends no UNCOVERED.
        cacheLater();
    }
}

void AdMgr::showMediumAd(bool show, const std::string& position, float offset) {
    if (!on()) return;
    if (!show) {
        _banner->call(BannerAdExtension::HIDE_BANNER, {EXIT_BANNER});
        return;
    }
    const ClientSettings& settings = _main->settings();
    // The exit unit takes the place of the banner unit given in preLoad; the interstitial unit is
    // passed again because the call takes both.
    _banner->call(BannerAdExtension::SET_UNIT_IDS, {settings.exitUnit, settings.interstitialUnit});
    _banner->call(BannerAdExtension::SHOW_BANNER,
                  {EXIT_BANNER, BannerAdExtension::MEDIUM_RECTANGLE, position, offset});
}

void AdMgr::showExit() {
    send(AdEvent::EXIT_TOGGLED);
}

// ---------------------------------------------------------------- ad-free button and video

void AdMgr::onVideoStatus(const std::string& code, const std::string& level) {
    if (code == VideoAdExtension::AVAILABILITY_CHANGE) {
        const auto report = rt::parseJson(level);
        if (!report || !report->is_object()) return;
        const std::string zone = rt::stringOf(*report, "zone");
        const std::string available = rt::stringOf(*report, "available");
        if (zone != _main->settings().videoZone || available.empty()) return;
        if (on() && !_adfree) send(AdEvent::VIDEO_READY);
    } else if (code == VideoAdExtension::VIDEO_FINISHED) {
        videoFinished(level == "true");
    }
}

void AdMgr::askAdfree() {
    if (!_main) return;
    const bool ko = Main::LANG == "ko";
    // The buttons stand in the order each language's dialogs use; back answers "no" in both.
    rt::AlertDialog* alert =
        ko ? rt::AlertDialog::show(_main->application().stage(), "광고 제거",
                                   "동영상을 1회 감상 후 중간 광고를 제거해보세요.", "네", "아니오",
                                   [this](int choice) {
                                       // The choice is the button's position: yes stands first
                                       // here and is 0, while in the English dialog it stands
                                       // second and is 1.
                                       if (choice == 0) watch();
                                   })
           : rt::AlertDialog::show(_main->application().stage(), "AD FREE",
                                   "After watching the movie once, try to remove interstitial ads!",
                                   "NO", "YES", [this](int choice) {
                                       if (choice == 1) watch();
                                   });
    alert->setBackChoice(ko ? 1 : 0);
}

void AdMgr::watch() {
    if (!_video) return;
    const std::string zone = _main->settings().videoZone;
    // Asked again when the player agrees, since the earlier availability report may be out of date
    // by then.
    if (yes(_video->call(VideoAdExtension::IS_VIDEO_AVAILABLE, {zone}))) {
        _video->call(VideoAdExtension::PLAY_VIDEO, {zone});
    }
}

void AdMgr::videoFinished(bool shownToEnd) {
    if (!shownToEnd) return;
    // Lasts until detach, which preLoad also runs. It stops showFullBanner and further VIDEO_READY
    // events, but not the exit banner of showMediumAd.
    _adfree = true;
    send(AdEvent::ADFREE_EARNED);
    // The sound plays only at a volume of exactly 1.
    if (SoundMgr::getInstance().volume() == 1) SoundMgr::getInstance().playBuySounds();
}

}  // namespace tolka
