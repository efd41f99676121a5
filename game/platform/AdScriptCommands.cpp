/*
 * Adds script commands that switch the desktop ad network's fill on and off, and a dump section
 * that reports the ad state. Both commands share setFill, which returns an empty string on success
 * and a message otherwise.
 */
#include "game/platform/AdScriptCommands.h"

#include "game/Game.h"
#include "game/Main.h"
#include "game/manager/AdMgr.h"
#include "game/objects/AdfreeObj.h"
#include "game/platform/DesktopAdNetwork.h"
#include "game/platform/VideoAdPage.h"
#include "runtime/app/HeadlessRunner.h"

namespace tolka {

namespace {

using Args = std::vector<std::string>;

std::string setFill(Main& main, const Args& args, bool video) {
    if (args.size() != 1 || (args[0] != "ready" && args[0] != "none")) {
        return std::string("usage: ") + (video ? "videos" : "ads") + " ready|none";
    }
    DesktopAdNetwork* network = main.adNetwork();
    if (!network) return "no ad network";
    if (video) {
        // With "ready" a configured network starts loading a video; with "none" it withdraws one
        // already loaded.
        network->setVideoFill(args[0] == "ready");
    } else {
        network->setFill(args[0] == "ready");
    }
    return "";
}

}  // namespace

void registerAdCommands(rt::HeadlessRunner& runner, Main& main) {
    // The callbacks hold main by reference, so it must outlive their use by the runner.
    runner.addCommand("ads", [&main](const Args& args) { return setFill(main, args, false); });
    runner.addCommand("videos", [&main](const Args& args) { return setFill(main, args, true); });
    runner.addDumpSection("ads", [&main]() -> nlohmann::json {
        const AdMgr& ads = AdMgr::getInstance();
        const DesktopAdNetwork* network = main.adNetwork();
        // Looked up anew for each dump, since the game may not exist; the button then counts as
        // not shown.
        const AdfreeObj* button = main.game() ? main.game()->adfreeBtn() : nullptr;
        return {{"probability", ads.probability()},
                {"adfree", ads.adfree()},
                {"interstitialsShown", ads.shownCount()},
                {"interstitial", network && network->interstitial() != nullptr},
                {"video", network && network->video() ? network->video()->progress() : -1.0},
                {"adfreeBtn", button && button->shown()}};
    });
}

}  // namespace tolka
