/*
 * Translates named extension calls with JSON arguments into calls on the shared DesktopAdNetwork,
 * and passes the network's video reports back as status events. The report callback lives in the
 * network from construction to destruction of the extension.
 */
#include "game/platform/VideoAdExtension.h"

#include <memory>

#include "game/platform/DesktopAdNetwork.h"
#include "game/platform/ExtensionArgs.h"
#include "runtime/native/ExtensionRegistry.h"

namespace tolka {

VideoAdExtension::VideoAdExtension(DesktopAdNetwork& network) : _network(network) {
    _network.setVideoReport(
        [this](const std::string& code, const std::string& level) { dispatchStatus(code, level); });
}

VideoAdExtension::~VideoAdExtension() {
    // The stored callback captures this, so it must be cleared before the object goes.
    _network.setVideoReport({});
}

void VideoAdExtension::install(rt::ExtensionRegistry& registry, DesktopAdNetwork& network) {
    // The factory keeps a reference, so the network must outlive the registry's use of it.
    registry.add(EXTENSION_ID, [&network] { return std::make_unique<VideoAdExtension>(network); });
}

nlohmann::json VideoAdExtension::call(const std::string& name, const nlohmann::json& args) {
    if (name == IS_SUPPORTED) return true;
    if (name == CONFIGURE) {
        // [application version, application id, zone]; the version only names the caller.
        _network.configureVideo(textArg(args, 1), textArg(args, 2));
        return true;
    }
    if (name == IS_VIDEO_AVAILABLE) return _network.videoAvailable(textArg(args, 0));
    if (name == PLAY_VIDEO) return _network.playVideo(textArg(args, 0));
    // An unknown name answers JSON null, which differs from a false result.
    return nullptr;
}

}  // namespace tolka
