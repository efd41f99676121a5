#include "game/Main.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/extensions/ContactMgr.h"
#include "game/events/AdEvent.h"
#include "game/manager/AdMgr.h"
#include "game/manager/GCMMgr.h"
#include "game/manager/OfferwallMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/platform/BannerAdExtension.h"
#include "game/platform/DesktopAdNetwork.h"
#include "game/platform/DesktopContactExtension.h"
#include "game/platform/DesktopDeviceIdExtension.h"
#include "game/platform/DesktopOfferwallExtension.h"
#include "game/platform/DesktopPushExtension.h"
#include "game/platform/DesktopShareSheet.h"
#include "game/platform/VideoAdExtension.h"
#include "game/ui/PopCharge.h"
#include "game/ui/PopExit.h"
#include "game/ui/PopSetup.h"
#include "game/ui/WebViewer2.h"
#include "runtime/app/Application.h"
#include "runtime/display/Image.h"
#include "runtime/input/KeyboardEvent.h"
#include "runtime/native/ExtensionRegistry.h"
#include "runtime/storage/Storage.h"
#include "runtime/system/Device.h"

namespace tolka {

namespace {

// Does not own the object: the constructor sets it and the destructor clears it.
Main* running = nullptr;

rt::Scheduler& scheduler() {
    return Main::runtime().scheduler();
}

}  // namespace

Main& Main::current() {
    // Throws instead of returning null, so callers can use the reference without a test.
    if (!running) throw std::logic_error("no Main is running");
    return *running;
}

rt::Runtime& Main::runtime() {
    return current()._app.runtime();
}

Main::Main(rt::Application& app, ClientSettings settings)
    : _app(app), _settings(std::move(settings)) {
    // A throw here skips the destructor of the rejected object, so the pointer keeps naming the
    // first one.
    if (running) throw std::logic_error("only one Main may run at a time");
    running = this;
}

Main::~Main() {
    // What Main put on the stage goes first, while the pictures it shows are still here.
    if (_pendingGame) _game = nullptr;
    // Until createRoot runs, _game points at the object owned here. It was set to null just above
    // so that the next line cannot touch the destroyed game; after createRoot this pointer is
    // empty and the root is removed from the stage instead.
    _pendingGame.reset();
    if (_game) (void)_game->removeFromParent();
    // Each may be null: start() may not have run, and the logo is cleared after its fade.
    for (rt::DisplayObject* piece :
         {static_cast<rt::DisplayObject*>(_logo), static_cast<rt::DisplayObject*>(_popExit),
          static_cast<rt::DisplayObject*>(_webViewer)})
        if (piece) (void)piece->removeFromParent();
    ConnectMgr::getInstance().detach(this);
    // The ads' contexts talk to the stand-in network: they go first.
    AdMgr& ads = AdMgr::getInstance();
    // Both listeners capture this object, while the ad manager is a singleton that outlives it;
    // left in place, they would call into a destroyed Main.
    ads.events().removeEventListener(_coveredListener);
    ads.events().removeEventListener(_uncoveredListener);
    ads.detach();
    rt::ExtensionRegistry& extensions = _app.runtime().extensions();
    extensions.remove(BannerAdExtension::EXTENSION_ID);
    extensions.remove(VideoAdExtension::EXTENSION_ID);
    // Goes after the two extensions, which were installed with a reference to it.
    _adNetwork.reset();
    // The wrappers' extensions belong to this application's runtime.
    OfferwallMgr::getInstance().release();
    GCMMgr::getInstance().detach();
    // Cleared at the end, so whatever the steps above call can still reach Main::runtime().
    if (running == this) running = nullptr;
}

void Main::start() {
    rt::Device& device = Main::runtime().device();
    // atof gives 0 for text that does not begin with a number, and the next line turns that into
    // 1. "1.2" gives 1.2. The entry point sets the device version before calling start().
    GAME_VERSION = std::atof(device.version().c_str());
    if (GAME_VERSION <= 0) GAME_VERSION = 1;

    const std::filesystem::path data = _settings.dataDirectory;
    Main::runtime().storage().setDirectory(data);
    // Must precede Assets::create for the logo below.
    Assets::setDirectory(_settings.assetDirectory);
    Assets::setContentScaleFactor(1);
    // Comes before the device id is read and before the push and offerwall managers start, since
    // those rely on the extensions installed here.
    installStandIns();
    rt::ExtensionRegistry& extensions = _app.runtime().extensions();
    // A scripted run shows ads only when it asks for them.
    const bool adsByDefault = !_app.config().headless;
    // An empty setting follows the default, "ready" turns filling on and any other text turns it
    // off. A headless run with both settings empty gets no ads, while a windowed one gets both
    // kinds.
    _adNetwork = std::make_unique<DesktopAdNetwork>(
        _app.stage(), _settings.adFill.empty() ? adsByDefault : _settings.adFill == "ready",
        _settings.videoFill.empty() ? adsByDefault : _settings.videoFill == "ready",
        [] { ConnectMgr::getInstance().linkMoreGames(); });
    BannerAdExtension::install(extensions, *_adNetwork);
    VideoAdExtension::install(extensions, *_adNetwork);
    if (!debug) {
        // In a debug build this block is skipped and DEVICE_ID stays empty.
        DEVICE_ID = DesktopDeviceIdExtension::readDeviceId(extensions);
        AdMgr& ads = AdMgr::getInstance();
        _coveredListener = ads.events().addEventListener(
            AdEvent::COVERED, [this](rt::Event&) { setVisibleGame(false); });
        _uncoveredListener = ads.events().addEventListener(
            AdEvent::UNCOVERED, [this](rt::Event&) { setVisibleGame(true); });
        // Loading starts once both cover listeners are in place, so no cover event is missed.
        ads.preLoad();
    }

    // Set before the game object is made, so texts chosen from there on use the right language. An
    // override is taken as it is, without passing through langOf.
    LANG = _settings.langOverride.empty() ? langOf(device.locale()) : _settings.langOverride;
    ConnectMgr::getInstance().setHosts(_settings.serverHost, _settings.webHost);
    ConnectMgr::getInstance().setLaunchLinks(!_app.config().headless);
    OfferwallMgr::getInstance().init(debug);
    if (!debug) GCMMgr::getInstance().init(this);

    rt::Sprite& overlay = _app.stage().overlay();
    // The overlay covers the whole screen, which is the stage's: the letterbox stays bare.
    _webViewer = overlay.add<WebViewer2>(_settings.serverHost, _app.stage().stageWidth(),
                                         _app.stage().stageHeight());

    // Sits on the overlay, above the place where the game root will go, so it hides the tree while
    // that is being built.
    _logo = overlay.addChild(Assets::create("logo"_bitmap));
    _logo->setName("logo");
    _logo->setWidth(480);
    _logo->setHeight(800);
    _logoTimeOver = false;
    // Only sets a flag; waitForLogo polls it, because the root must be on the stage as well before
    // the title can start.
    scheduler().delayCall(rt::seconds(LOGO_TIME), [this] { _logoTimeOver = true; });

    SoundMgr::getInstance().init();

    _popExit = overlay.add<PopExit>([this] { _app.quit(0); });
    // The overlay spans the stage: that is this runtime's full screen.
    const rt::Stage& stage = _app.stage();
    _popExit->setScreenSize(stage.stageWidth(), stage.stageHeight());
    // Rounding down keeps the popup on whole units: a width of 481 gives 240, not 240.5.
    _popExit->setPosition(std::floor(stage.stageWidth() / 2), std::floor(stage.stageHeight() / 2));
    _popExit->setMain(this);

    // From here game() is usable, but its screens and popups are still null: Game builds them when
    // it enters the stage.
    _pendingGame = std::make_unique<Game>();
    _game = _pendingGame.get();
    scheduler().delayCall(rt::seconds(ROOT_DELAY), [this] { createRoot(); });
}

void Main::installStandIns() {
    const std::filesystem::path data = _settings.dataDirectory;
    const int windowHeight = _settings.windowHeight;
    // The window's points stand for the phone's density-independent pixels.
    rt::ExtensionRegistry& extensions = _app.runtime().extensions();
    // The height is copied into its callback, while the share callback reads LANG when it is
    // called.
    DesktopContactExtension::install(
        extensions, data, [windowHeight] { return windowHeight; },
        [this](const std::string& title, const std::string& subject, const std::string& content) {
            DesktopShareSheet::share(_app.stage(), title, subject, content, LANG == "ko");
        });
    DesktopDeviceIdExtension::install(extensions, data);
    DesktopOfferwallExtension::install(
        extensions,
        {[] { return ConnectMgr::getInstance().serverHost(); }, [] { return LANG; },
         [](const std::string& url) { ConnectMgr::getInstance().openLink(url); },
         [&extensions] { return DesktopDeviceIdExtension::readDeviceId(extensions); }});
    DesktopPushExtension::install(extensions, data,
                                  _settings.pushIdLater ? DesktopPushExtension::Delivery::Later
                                                        : DesktopPushExtension::Delivery::AtOnce);
}

void Main::wireServices(Game& game) {
    // pop() returns null before the tree is built, and the cast then yields null too, so calling
    // this early connects nothing and reports nothing. createRoot calls it after the root has
    // entered the stage.
    if (auto* charge = dynamic_cast<PopCharge*>(game.pop("charge")))
        charge->setOfferwallOpener([](int banner) {
            // Banner 0 opens TNK and every other number opens ADSYNC.
            OfferwallMgr::getInstance().show(banner == 0 ? OfferwallMgr::TNK
                                                         : OfferwallMgr::ADSYNC);
        });
    // The switch reads its state from the push manager, where the text "1" means on, and each
    // change registers or unregisters the device.
    if (auto* setup = dynamic_cast<PopSetup*>(game.pop("setup")))
        setup->setPushSwitch({[] { return GCMMgr::getInstance().getActive() == "1"; },
                              [](bool on) {
                                  if (on) {
                                      GCMMgr::getInstance().registerDevice();
                                  } else {
                                      GCMMgr::getInstance().unregister();
                                  }
                              }});
}

void Main::createRoot() {
    rt::Stage& stage = _app.stage();
    // The root sits below the overlay layer, which the stage draws on top.
    stage.addChild(std::move(_pendingGame));
    Main::runtime().device().keepAwake(true);
    stage.on<rt::KeyboardEvent>(rt::KeyboardEvent::KEY_DOWN,
                                [this](rt::KeyboardEvent& event) { onKey(event); });
    stage.addEventListener(rt::Event::DEACTIVATE, [this](rt::Event&) { onDeactivate(); });
    stage.addEventListener(rt::Event::ACTIVATE, [this](rt::Event&) { onActivate(); });
    // Follows addChild because setMain and wireServices hand services to objects that Game::build
    // creates on entering the stage.
    _game->setMain(this);
    wireServices(*_game);
    waitForLogo();
}

// Runs again every 0.1 s until the logo has had its least time. With the root entering at 0.1 s,
// the logo time of 0.5 s and the fade of 0.4 s, the title starts about 0.9 s after start() at the
// earliest.
void Main::waitForLogo() {
    if (!_logoTimeOver) {
        scheduler().delayCall(rt::seconds(0.1), [this] { waitForLogo(); });
        return;
    }
    // The logo fades to white, then the title screen starts.
    scheduler().tween(_logo, rt::seconds(LOGO_FADE))->brightness(1);
    scheduler().delayCall(rt::seconds(LOGO_FADE), [this] {
        // The removed logo is held until the end of the call, and the member is cleared so that
        // the destructor does not remove it a second time.
        auto gone = _logo->removeFromParent();
        _logo = nullptr;
        _game->init();
    });
}

void Main::onKey(rt::KeyboardEvent& event) {
    if (event.key() == rt::Key::Back) {
        // The back key never leaves the game by itself: the exit popup decides, unless an ad
        // covers the screen, which takes the key as a phone's ad view does.
        event.preventDefault();
        event.stopPropagation();
        // A true result means an ad took the key, so the exit popup stays away.
        if (_adNetwork && _adNetwork->back()) return;
        AdMgr::getInstance().showExit();
        return;
    }
    // Switching touches off with touchableGame also stops keys from reaching the game.
    if (_game->stage() && _game->touchable()) _game->keyDown(event);
}

void Main::onDeactivate() {
    _app.setRenderingEnabled(false);
    Main::runtime().device().keepAwake(false);
    // The listener can fire before the tree is built, and then there is nothing to pause.
    if (_game && _game->built()) _game->pauseGame();
}

void Main::onActivate() {
    _app.setRenderingEnabled(true);
    Main::runtime().device().keepAwake(true);
    if (_game && _game->built()) _game->resumeGame();
    // Tells the push manager on every return to the foreground, even when the game tree is not
    // built yet.
    GCMMgr::getInstance().activated();
}

// Does nothing before start() has made the game. Overlay pieces such as the exit popup are outside
// that tree and keep taking touches.
void Main::touchableGame(bool flag) {
    if (_game) _game->setTouchable(flag);
}

// Visibility is separate from the touch flag, so uncovering the game after an ad does not undo a
// touchableGame(false).
void Main::setVisibleGame(bool flag) {
    if (_game) _game->setVisible(flag);
}

// Needs start() to have run, since the viewer is created there.
void Main::showWebViewer(const std::string& name) {
    _webViewer->init(name);
}

}  // namespace tolka
