// tolka-demo: the runtime's demonstration scene. Window: tolka-demo; headless:
// tolka-demo --headless --script FILE.
#include "runtime/app/HeadlessRunner.h"
#include "runtime/backend/sdl/SdlBackend.h"
#include "runtime/demo/DemoScene.h"

int main(int argc, char** argv) {
    rt::AppConfig config;
    config.title = "Tolka runtime demo";
    return rt::runApplication(
        argc, argv, config,
        [](const rt::AppConfig& c) { return std::make_unique<rt::SdlBackend>(c); },
        [](rt::Application& app, rt::HeadlessRunner*) {
            app.stage().addChild(std::make_unique<demo::DemoScene>(app.runtime().scheduler()));
        });
}
