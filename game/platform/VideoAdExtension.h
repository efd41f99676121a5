#pragma once

#include "runtime/native/Extension.h"

namespace rt {
class ExtensionRegistry;
}

namespace tolka {

class DesktopAdNetwork;

// The rewarded-video extension as the game calls it, answered on the desktop by the stand-in
// network. Functions (arguments as a JSON array): IS_SUPPORTED [] -> bool, CONFIGURE
// [appVersion, appId, zone], IS_VIDEO_AVAILABLE [zone] -> bool, PLAY_VIDEO [zone] -> bool.
// Status reports: VIDEO_STARTED (level ""), VIDEO_FINISHED (level "true" when seen to its end,
// else "false") and AVAILABILITY_CHANGE (level a JSON object {"available": "1" or "", "zone"}).
class VideoAdExtension : public rt::Extension {
  public:
    static constexpr const char* EXTENSION_ID = "ads.video";
    static constexpr const char* IS_SUPPORTED = "isSupported";
    static constexpr const char* CONFIGURE = "configure";
    static constexpr const char* IS_VIDEO_AVAILABLE = "isVideoAvailable";
    static constexpr const char* PLAY_VIDEO = "playVideo";
    static constexpr const char* VIDEO_STARTED = "videoStarted";
    static constexpr const char* VIDEO_FINISHED = "videoFinished";
    static constexpr const char* AVAILABILITY_CHANGE = "availabilityChange";

    explicit VideoAdExtension(DesktopAdNetwork& network);
    ~VideoAdExtension() override;

    nlohmann::json call(const std::string& name, const nlohmann::json& args) override;

    static void install(rt::ExtensionRegistry& registry, DesktopAdNetwork& network);

  private:
    DesktopAdNetwork& _network;
};

}  // namespace tolka
