#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tolka {

// Where the client finds its servers, data and pictures. Read from a small config file of
// "key = value" lines ("#" starts a comment), then overridden by the command line:
//
//   server = http://127.0.0.1:8080     game server (--server)
//   web    = http://127.0.0.1:8080     the maker's web host (--web)
//   push   = http://127.0.0.1:8080     push server (--push)
//   push-sender = 123456789012         the push service's sender id (--push-sender)
//   push-delivery = at-once | later    the desktop push stand-in: id at once or by report
//   data   = /path/to/dir              private data directory (--data)
//   lang   = ko | en                   language override, else the device locale (--lang)
//   window = 480x800                   window size in pixels (--window)
//   assets = /path/to/assets           generated pictures and sounds (--assets)
//   ads    = ready | none              the stand-in ad network has interstitials and banners
//   videos = ready | none              ... and videos (both: ready in a window, none headless)
//   banner-unit, interstitial-unit, exit-unit, video-app, video-zone
//                                      the publisher's ad unit and application ids
//
// The file is "--config FILE", else "tolka.conf" in the XDG config directory when it exists.
// Further options: --headless, --script FILE, --strict.
class ClientSettings {
  public:
    static constexpr const char* DEFAULT_HOST = "http://127.0.0.1:8080";

    std::string serverHost = DEFAULT_HOST;
    std::string webHost = DEFAULT_HOST;
    std::string pushHost = DEFAULT_HOST;
    // The publisher's sender id at the push service (digits); "" until configured.
    std::string pushSender;
    // The desktop push stand-in answers a registration with the id at once, or only later by
    // a report, as a phone's push service may.
    bool pushIdLater = false;
    std::filesystem::path dataDirectory;
    std::string langOverride;  // "", "ko" or "en"
    int windowWidth = 480;
    int windowHeight = 800;
    std::filesystem::path assetDirectory;
    // Whether the stand-in ad network fills requests: "ready", "none", or "" for the default
    // (ready in a window; a headless run has ads only when its script asks for them).
    std::string adFill;
    std::string videoFill;
    // The publisher's accounts at the ad networks.
    std::string bannerUnit = "tolka-banner";
    std::string interstitialUnit = "tolka-interstitial";
    std::string exitUnit = "tolka-exit";
    std::string videoApp = "tolka-app";
    std::string videoZone = "tolka-video";
    bool headless = false;
    bool strict = false;  // a missing picture or sound stops the run
    std::filesystem::path script;

    // Settings from the defaults, the config file and the arguments (argv[0] excluded); the
    // first problem found is put in error and the rest of the settings keep their defaults.
    static ClientSettings parse(const std::vector<std::string>& args,
                                const std::filesystem::path& defaultAssets, std::string& error);

    // Applies one "key = value" setting; false for an unknown key or a bad value.
    bool set(const std::string& key, const std::string& value);
    // Reads a config file; false with a message when it cannot be read or has a bad line.
    bool readFile(const std::filesystem::path& file, std::string& error);

    // The usage text of the command line.
    static std::string usage();
    // The XDG location of the config file.
    static std::filesystem::path defaultConfigFile();
};

}  // namespace tolka
