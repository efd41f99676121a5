#include "game/Main.h"

#include <cstdlib>
#include <stdexcept>

#include "game/Assets.h"
#include "game/Game.h"
#include "game/extensions/ContactMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/platform/DesktopContactExtension.h"
#include "game/platform/DesktopDeviceIdExtension.h"
#include "game/platform/DesktopShareSheet.h"
#include "game/ui/PopExit.h"
#include "game/ui/WebViewer2.h"
#include "runtime/app/Application.h"
#include "runtime/display/Image.h"
#include "runtime/input/KeyboardEvent.h"
#include "runtime/storage/Storage.h"
#include "runtime/system/Device.h"

namespace tolka {

namespace {

Main* running = nullptr;

rt::Scheduler& scheduler() {
    return Main::runtime().scheduler();
}

}  // namespace

Main& Main::current() {
    if (!running) throw std::logic_error("no Main is running");
    return *running;
}

rt::Runtime& Main::runtime() {
    return current()._app.runtime();
}

Main::Main(rt::Application& app, ClientSettings settings)
    : _app(app), _settings(std::move(settings)) {
    if (running) throw std::logic_error("only one Main may run at a time");
    running = this;
}

Main::~Main() {
    // What Main put on the stage goes first, while the pictures it shows are still here.
    if (_pendingGame) _game = nullptr;
    _pendingGame.reset();
    if (_game) (void)_game->removeFromParent();
    for (rt::DisplayObject* piece :
         {static_cast<rt::DisplayObject*>(_logo), static_cast<rt::DisplayObject*>(_popExit),
          static_cast<rt::DisplayObject*>(_webViewer)})
        if (piece) (void)piece->removeFromParent();
    ConnectMgr::getInstance().detach(this);
    if (running == this) running = nullptr;
}

void Main::start() {
    rt::Device& device = Main::runtime().device();
    GAME_VERSION = std::atof(device.version().c_str());
    if (GAME_VERSION <= 0) GAME_VERSION = 1;

    const std::filesystem::path data = _settings.dataDirectory;
    Main::runtime().storage().setDirectory(data);
    Assets::setDirectory(_settings.assetDirectory);
    Assets::setContentScaleFactor(1);
    const int windowHeight = _settings.windowHeight;
    // The window's points stand for the phone's density-independent pixels.
    rt::ExtensionRegistry& extensions = _app.runtime().extensions();
    DesktopContactExtension::install(
        extensions, data, [windowHeight] { return windowHeight; },
        [this](const std::string& title, const std::string& subject, const std::string& content) {
            DesktopShareSheet::share(_app.stage(), title, subject, content, LANG == "ko");
        });
    DesktopDeviceIdExtension::install(extensions, data);
    if (!debug) DEVICE_ID = DesktopDeviceIdExtension::readDeviceId(extensions);

    LANG = _settings.langOverride.empty() ? langOf(device.locale()) : _settings.langOverride;
    ConnectMgr::getInstance().setHosts(_settings.serverHost, _settings.webHost);
    ConnectMgr::getInstance().setLaunchLinks(!_app.config().headless);

    rt::Sprite& overlay = _app.stage().overlay();
    // The overlay covers the whole screen, which is the stage's: the letterbox stays bare.
    _webViewer = overlay.add<WebViewer2>(_settings.serverHost, _app.stage().stageWidth(),
                                         _app.stage().stageHeight());

    _logo = overlay.addChild(Assets::create("logo"));
    _logo->setName("logo");
    _logo->setWidth(480);
    _logo->setHeight(800);
    _logoTimeOver = false;
    scheduler().delayCall(rt::seconds(LOGO_TIME), [this] { _logoTimeOver = true; });

    SoundMgr::getInstance().init();

    _popExit = overlay.add<PopExit>([this] { _app.quit(0); });
    _popExit->setPosition(240, 400);
    _popExit->setMain(this);

    _pendingGame = std::make_unique<Game>();
    _game = _pendingGame.get();
    scheduler().delayCall(rt::seconds(ROOT_DELAY), [this] { createRoot(); });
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
    _game->setMain(this);
    waitForLogo();
}

void Main::waitForLogo() {
    if (!_logoTimeOver) {
        scheduler().delayCall(rt::seconds(0.1), [this] { waitForLogo(); });
        return;
    }
    // The logo fades to white, then the title screen starts.
    scheduler().tween(_logo, rt::seconds(LOGO_FADE))->brightness(1);
    scheduler().delayCall(rt::seconds(LOGO_FADE), [this] {
        auto gone = _logo->removeFromParent();
        _logo = nullptr;
        _game->init();
    });
}

void Main::onKey(rt::KeyboardEvent& event) {
    if (event.key() == rt::Key::Back) {
        // The back key never leaves the game by itself: the exit popup decides.
        event.preventDefault();
        event.stopPropagation();
        _popExit->init();
        return;
    }
    if (_game->stage() && _game->touchable()) _game->keyDown(event);
}

void Main::onDeactivate() {
    _app.setRenderingEnabled(false);
    Main::runtime().device().keepAwake(false);
    if (_game && _game->built()) _game->pauseGame();
}

void Main::onActivate() {
    _app.setRenderingEnabled(true);
    Main::runtime().device().keepAwake(true);
    if (_game && _game->built()) _game->resumeGame();
}

void Main::touchableGame(bool flag) {
    if (_game) _game->setTouchable(flag);
}

void Main::setVisibleGame(bool flag) {
    if (_game) _game->setVisible(flag);
}

void Main::showWebViewer(const std::string& name) {
    _webViewer->init(name);
}

}  // namespace tolka
