// The browser entry point: the data directory restored from the browser's storage, then the game
// on the page's backend, talking to the server the page came from, each frame driven by the
// browser. The page's test bridge reads the display tree and the game's state as dumps do.
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "game/ClientSettings.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/ShellScriptCommands.h"
#include "game/net/ClientScriptCommands.h"
#include "game/screens/PlayScriptCommands.h"
#include "runtime/app/Application.h"
#include "runtime/app/HeadlessRunner.h"
#include "runtime/backend/web/WebBackend.h"

namespace {

constexpr const char* DATA_DIR = "/data";
constexpr const char* ASSET_DIR = "/assets";

struct Page {
    std::unique_ptr<rt::Application> app;
    std::unique_ptr<tolka::Main> game;
    std::unique_ptr<rt::HeadlessRunner> probe;  // reads the tree for the test bridge
    std::string lastDump;
    double lastFrame = 0;
};
Page* page = nullptr;

// clang-format off
EM_JS(char*, pageOrigin, (), {
    const origin = window.location.origin;
    const bytes = lengthBytesUTF8(origin) + 1;
    const at = _malloc(bytes);
    stringToUTF8(origin, at, bytes);
    return at;
});

// The data directory lives in the browser's IndexedDB; it is read back before the game starts.
EM_JS(void, restoreData, (const char* directory), {
    const dir = UTF8ToString(directory);
    FS.mkdir(dir);
    FS.mount(IDBFS, {}, dir);
    Module.tolkaPersist = { running: false, again: false };
    FS.syncfs(true, (error) => {
        if (error) console.error('tolka: the saved data could not be read', error);
        _tolka_start();
    });
    // Written through on leaving the page too, whatever is still pending.
    const leave = () => _tolka_persist();
    window.addEventListener('pagehide', leave);
    document.addEventListener('visibilitychange', () => { if (document.hidden) leave(); });
});

// One write-back at a time; changes during one start another when it ends. A refusal (the
// storage quota, private browsing) is reported on the page and in the console.
EM_JS(void, persistData, (), {
    const state = Module.tolkaPersist;
    if (!state) return;
    if (state.running) { state.again = true; return; }
    state.running = true;
    FS.syncfs(false, (error) => {
        state.running = false;
        if (error) {
            Module.tolkaStorageError = String(error && (error.name || error.message) || error);
            console.error('tolka: the browser refused to keep the data', error);
            if (Module.onStorageError) Module.onStorageError(Module.tolkaStorageError);
        }
        if (state.again) { state.again = false; _tolka_persist(); }
    });
});
// clang-format on

std::string takeString(char* text) {
    std::string value = text;
    free(text);
    return value;
}

void frame(void*) {
    const double now = emscripten_get_now();
    const double elapsed = now - page->lastFrame;
    page->lastFrame = now;
    page->app->frame(static_cast<rt::Millis>(elapsed));
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tolka_persist() {
    persistData();
}

EMSCRIPTEN_KEEPALIVE void tolka_start() {
    const std::string origin = takeString(pageOrigin());
    std::string error;
    const tolka::ClientSettings settings = tolka::ClientSettings::parse(
        {"--server", origin, "--web", origin, "--push", origin, "--data", DATA_DIR}, ASSET_DIR,
        error);
    if (!error.empty()) {
        std::cerr << "tolka: " << error << "\n";
        return;
    }
    rt::AppConfig config;
    try {
        page = new Page;
        page->app = std::make_unique<rt::Application>(std::make_unique<rt::WebBackend>(config),
                                                      config);
        rt::Application& app = *page->app;
        app.runtime().device().setVersion(TOLKA_GAME_VERSION);
        app.runtime().audio().setDirectory(settings.assetDirectory);
        page->game = std::make_unique<tolka::Main>(app, settings);
        page->game->start();
        app.runtime().storage().setChangeListener(persistData);
        page->probe = std::make_unique<rt::HeadlessRunner>(app);
        tolka::registerShellCommands(*page->probe);
        tolka::registerPlayCommands(*page->probe, *page->game->game());
        tolka::registerClientCommands(*page->probe, *page->game->game());
    } catch (const std::exception& e) {
        std::cerr << "tolka: " << e.what() << "\n";
        return;
    }
    page->lastFrame = emscripten_get_now();
    EM_ASM({
        Module.tolkaReady = true;
        if (Module.setStatus) Module.setStatus('');
    });
    emscripten_set_main_loop_arg(frame, page, 0, 0);
}

// The test bridge: the dump document (display tree, game and client state) as JSON text.
EMSCRIPTEN_KEEPALIVE const char* tolka_test_dump() {
    if (!page || !page->probe) return "{}";
    page->lastDump = page->probe->dump().dump();
    return page->lastDump.c_str();
}

// The test bridge: the stage rectangle of the first visible, touchable node of that name, as a
// script's tap-node finds it; {} when there is none.
EMSCRIPTEN_KEEPALIVE const char* tolka_test_find(const char* name) {
    rt::DisplayObject* node = page && page->probe ? page->probe->findNode(name) : nullptr;
    if (!node) return "{}";
    const rt::Rect r = node->boundsIn(nullptr);
    page->lastDump = nlohmann::json{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}.dump();
    return page->lastDump.c_str();
}
}

int main() {
    restoreData(DATA_DIR);
    return 0;
}
