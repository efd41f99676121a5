#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "game/Main.h"
#include "runtime/app/Application.h"

namespace tolka::test {

// What every piece of the game needs to be made: an application on the headless SDL backend
// (real fonts and software pixels, silent audio), strict, and a Main on it whose pictures come
// from assets. Storage lies in a fresh folder of its own, removed again at the end.
class GameRuntime {
  public:
    // The generated asset folder: $TOLKA_ASSETS, else the build's.
    static std::filesystem::path generatedAssets();

    // adjust may change the settings Main is made with (a data folder of the test's own is
    // then the test's to remove).
    explicit GameRuntime(const std::filesystem::path& assets = generatedAssets(),
                         const std::function<void(ClientSettings&)>& adjust = {});
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    rt::Application& app() { return *_app; }
    rt::Runtime& runtime() { return _app->runtime(); }
    Main& main() { return *_main; }
    const std::filesystem::path& dataDir() const { return _main->settings().dataDirectory; }

  private:
    std::filesystem::path _dataDir;
    std::unique_ptr<rt::Application> _app;
    std::unique_ptr<Main> _main;
};

}  // namespace tolka::test
