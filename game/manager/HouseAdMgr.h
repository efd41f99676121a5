#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/system/Bitmap.h"

namespace rt {
class HttpLoader;
class Image;
class Timer;
}  // namespace rt

namespace tolka {

// Promotion of the maker's other games: after the version check one banner picture over the
// whole game for a set time, and by a set chance a native prompt to install one. Games are
// drawn from tickets, one per weight unit of each record, never this game itself. A banner
// picture, once fetched, is kept as "com.zad.HouseAd." + its name and later runs use the file.
// Game adds it after the loading overlay, so the banner lies above every screen and popup.
class HouseAdMgr : public rt::Sprite {
  public:
    struct Ticket {
        std::string code, url, img, title;
    };

    static constexpr const char* CACHE_PREFIX = "com.zad.HouseAd.";

    // The one instance; made on first use and owned by no one until release() hands it over.
    static HouseAdMgr& getInstance();
    static std::unique_ptr<HouseAdMgr> release();
    // The instance alive now, or null.
    static HouseAdMgr* current();

    // Throws "인스턴스 생성 오류" when an instance exists.
    HouseAdMgr();
    ~HouseAdMgr() override;

    // The tickets of a house-ad list: every record but ownId's, as often as its score, with
    // its title in Korean or English.
    static std::vector<Ticket> ticketsOf(const nlohmann::json& list, const std::string& ownId,
                                         bool korean);

    // After a passed version check (once a run): tickets, the banner for timeSeconds, and the
    // install prompt when promptChance beats a random fraction.
    void init(const nlohmann::json& list, const std::string& path, int timeSeconds = 10,
              double promptChance = 0);
    // Loads and shows the banner of the current ticket.
    void show();
    // Hides it; the next show() takes the next ticket.
    void hide();

    const std::vector<Ticket>& tickets() const { return _tickets; }
    int index() const { return _index; }
    rt::Image* banner() const { return _banner; }
    bool timerRunning() const;
    bool initialised() const { return _initialised; }

  private:
    void showPicture(const rt::Bitmap& picture, const std::string& cacheName);
    void onArrival(long status, const std::string& body, const std::string& cacheName);
    void onBannerTouch();
    void prompt();
    void install();

    std::vector<Ticket> _tickets;
    int _index = 0;
    int _time = 10;
    std::string _path;
    bool _initialised = false;
    rt::Image* _banner = nullptr;
    std::unique_ptr<rt::Timer> _timer;
    std::unique_ptr<rt::HttpLoader> _loader;
    rt::EventDispatcher::ListenerId _touchListener = 0;
};

}  // namespace tolka
