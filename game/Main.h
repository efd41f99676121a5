#pragma once

#include <memory>
#include <string>

#include "game/Assets.h"
#include "game/ClientSettings.h"
#include "runtime/app/Runtime.h"

namespace rt {
class Application;
class Image;
class KeyboardEvent;
}  // namespace rt

namespace tolka {

class DesktopAdNetwork;
class Game;
class PopExit;
class WebViewer2;

// The entry object: prepares the runtime, reads the device identity and locale, shows the logo,
// creates the game's display tree with Game as its root, and relays the back key, deactivation
// and activation. Also holds the values of the application that every part reads, and is where
// the game reaches the application's runtime: one Main lives at a time, made by the entry point
// (or a test) on its Application.
class Main {
  public:
    // The Main alive now; there must be one.
    static Main& current();
    // The services of the application the game runs on (time, audio, storage, random, ...).
    static rt::Runtime& runtime();

    // Language of every text: "ko" or "en".
    static inline std::string LANG = "en";
    // Device identity sent to the game server; empty in a debug build.
    static inline std::string DEVICE_ID;
    // The application's version number, compared with the server's.
    static inline double GAME_VERSION = 1;
    static constexpr const char* GAME_ID = "M0084";
    static constexpr const char* GAME_PUB = "ZAD";
    // A debug build skips the device services and ads.
    static constexpr bool debug = false;
    static constexpr bool adFlag = true;
    // The least time the logo shows before it fades, and the fade.
    static constexpr double LOGO_TIME = 0.5;
    static constexpr double LOGO_FADE = 0.4;
    static constexpr double ROOT_DELAY = 0.1;

    // "ko" for the locale name "ko-KR" exactly, "en" for anything else.
    static std::string langOf(const std::string& locale) { return locale == "ko-KR" ? "ko" : "en"; }
    // The Korean or English text by the current language.
    static const char* text(const char* ko, const char* en) { return LANG == "ko" ? ko : en; }

    Main(rt::Application& app, ClientSettings settings);
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    // Runs the start-up: logo, sound, exit popup, and the game's root after a short delay.
    void start();

    // The whole game tree takes touches or ignores them (the exit popup).
    void touchableGame(bool flag);
    // Shows or hides the whole game tree (a full-screen ad covers it).
    void setVisibleGame(bool flag);
    // Opens the web viewer on a page ("term1", "term2") or an address.
    void showWebViewer(const std::string& name);
    // The desktop's stand-ins for the phone's extensions: contacts, device id, offerwalls, push.
    void installStandIns();
    // The charge popup's offerwall banners and the settings' push switch call their services.
    static void wireServices(Game& game);

    const ClientSettings& settings() const { return _settings; }
    rt::Application& application() const { return _app; }
    // The pictures made for this application (Assets reads them through current()).
    Assets::Cache& assetCache() { return _assets; }
    // The game's root: made by start(), entered into the display tree 0.1 s later.
    Game* game() const { return _game; }
    rt::Image* logo() const { return _logo; }
    bool logoTimeOver() const { return _logoTimeOver; }
    PopExit* popExit() const { return _popExit; }
    // The desktop's stand-in for the ad networks (made by start()).
    DesktopAdNetwork* adNetwork() const { return _adNetwork.get(); }
    WebViewer2* webViewer() const { return _webViewer; }

  private:
    void createRoot();
    void waitForLogo();
    void onKey(rt::KeyboardEvent& event);
    void onDeactivate();
    void onActivate();

    rt::Application& _app;
    ClientSettings _settings;
    Assets::Cache _assets;
    rt::Image* _logo = nullptr;
    bool _logoTimeOver = false;
    PopExit* _popExit = nullptr;
    WebViewer2* _webViewer = nullptr;
    std::unique_ptr<DesktopAdNetwork> _adNetwork;
    std::uint64_t _coveredListener = 0;    // on AdMgr::events()
    std::uint64_t _uncoveredListener = 0;  // on AdMgr::events()
    std::unique_ptr<Game> _pendingGame;  // made at once, so that scripts can refer to it
    Game* _game = nullptr;
};

}  // namespace tolka
