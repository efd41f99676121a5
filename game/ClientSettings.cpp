/*
 * Assembles the client's settings in layers: defaults, then one config file, then the command
 * line, each overwriting the one before. File lines and most options pass through the same set(),
 * which checks a value before storing it, so a refused value leaves its field untouched. Work
 * stops at the first problem, which is told through the error string; what was applied before it
 * stays in the settings, so a caller has to look at the error before using them.
 */
#include "game/ClientSettings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>

#include "game/util/ZadUtil.h"
#include "runtime/storage/Storage.h"

namespace tolka {

namespace {

bool parseInt(const std::string& text, int& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be a number: "480" passes, while "480px", an empty text or a value too
    // large for an int is refused.
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Only plain http(s) addresses: the hosts end up in every request the client sends.
bool validHost(const std::string& host) {
    // rfind with position 0 can match only at the start, which makes it a prefix test; it is
    // case-sensitive.
    return host.rfind("http://", 0) == 0 || host.rfind("https://", 0) == 0;
}

std::string withoutTrailingSlash(std::string host) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

}  // namespace

bool ClientSettings::set(const std::string& key, const std::string& value) {
    if (key == "server" || key == "web" || key == "push") {
        if (!validHost(value)) return false;
        std::string& target = key == "server" ? serverHost : key == "web" ? webHost : pushHost;
        target = withoutTrailingSlash(value);
        return true;
    }
    if (key == "push-sender") {
        // An empty value passes and puts the sender back to unconfigured. The id stays text, so
        // its leading zeros and its 20 digits survive.
        if (value.find_first_not_of("0123456789") != std::string::npos || value.size() > 20)
            return false;
        pushSender = value;
        return true;
    }
    if (key == "push-delivery") {
        if (value != "at-once" && value != "later") return false;
        pushIdLater = value == "later";
        return true;
    }
    if (key == "data") {
        if (value.empty()) return false;
        dataDirectory = value;
        return true;
    }
    if (key == "assets") {
        if (value.empty()) return false;
        assetDirectory = value;
        return true;
    }
    if (key == "lang") {
        // Empty is accepted, so the command line can cancel a language set in the file.
        if (value != "ko" && value != "en" && !value.empty()) return false;
        langOverride = value;
        return true;
    }
    if (key == "ads" || key == "videos") {
        if (value != "ready" && value != "none") return false;
        (key == "ads" ? adFill : videoFill) = value;
        return true;
    }
    if (key == "banner-unit" || key == "interstitial-unit" || key == "exit-unit" ||
        key == "video-app" || key == "video-zone") {
        // The last arm takes whatever the others do not: a key added to the condition above needs
        // its own arm here, or its value lands in videoZone.
        std::string& target = key == "banner-unit"         ? bannerUnit
                              : key == "interstitial-unit" ? interstitialUnit
                              : key == "exit-unit"         ? exitUnit
                              : key == "video-app"         ? videoApp
                                                           : videoZone;
        target = value;
        return true;
    }
    if (key == "window") {
        const auto x = value.find('x');
        int w = 0;
        int h = 0;
        // The tests run left to right, so the sizes are compared only once both have been parsed.
        // "480x800" splits into 480 and 800; "480x800x2" fails because "800x2" is not a whole
        // number. The fields are written only when both sizes pass.
        if (x == std::string::npos || !parseInt(value.substr(0, x), w) ||
            !parseInt(value.substr(x + 1), h) || w < 120 || h < 200 || w > 8192 || h > 8192) {
            return false;
        }
        windowWidth = w;
        windowHeight = h;
        return true;
    }
    return false;
}

bool ClientSettings::readFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A "#" starts a comment anywhere in the line, even inside a value. Without one, find
        // gives npos and substr keeps the whole line.
        const std::string text = ZadUtil::trim(line.substr(0, line.find('#')));
        if (text.empty()) continue;
        // Splits at the first "=", so a value may itself contain "=".
        const auto equals = text.find('=');
        if (equals == std::string::npos ||
            !set(ZadUtil::trim(text.substr(0, equals)), ZadUtil::trim(text.substr(equals + 1)))) {
            // Blank and comment lines are counted too, so the number matches the line in an
            // editor.
            error = file.string() + ":" + std::to_string(number) + ": bad setting \"" + text + "\"";
            return false;
        }
    }
    return true;
}

std::filesystem::path ClientSettings::defaultConfigFile() {
    // A variable that is set but empty counts as unset, here and for HOME below. With neither, the
    // file is looked for in the working directory.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "tolka" / "tolka.conf";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".config" / "tolka" / "tolka.conf";
    }
    return "tolka.conf";
}

std::string ClientSettings::usage() {
    return "usage: tolka [--config FILE] [--server URL] [--web URL] [--push URL] [--data DIR]\n"
           "             [--lang ko|en] [--window WxH] [--assets DIR] [--ads ready|none]\n"
           "             [--videos ready|none] [--banner-unit ID] [--interstitial-unit ID]\n"
           "             [--exit-unit ID] [--video-app ID] [--video-zone ID]\n"
           "             [--push-sender DIGITS] [--push-delivery at-once|later]\n"
           "             [[--headless] --script FILE] [--strict]\n";
}

ClientSettings ClientSettings::parse(const std::vector<std::string>& args,
                                     const std::filesystem::path& defaultAssets,
                                     std::string& error) {
    ClientSettings settings;
    settings.dataDirectory = rt::Storage::defaultDirectory();
    settings.assetDirectory = defaultAssets;

    std::filesystem::path config;
    // A first pass looks only for the config file, because it must be applied before the other
    // options wherever --config stands. The last one given wins.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--config") config = args[i + 1];
    }
    if (!config.empty()) {
        // A file named on the command line must be readable, whereas the default one is skipped
        // when it does not exist.
        if (!settings.readFile(config, error)) return settings;
    } else if (std::filesystem::exists(defaultConfigFile())) {
        if (!settings.readFile(defaultConfigFile(), error)) return settings;
    }

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // These two take no value, so they are handled before the test that a value follows and
        // may stand last.
        if (arg == "--headless" || arg == "--strict") {
            (arg == "--headless" ? settings.headless : settings.strict) = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0 || i + 1 >= args.size()) {
            error = "unknown or incomplete option \"" + arg + "\"";
            return settings;
        }
        const std::string key = arg.substr(2);
        // Steps over the value, so it is not read as an option even when it starts with "--".
        const std::string& value = args[++i];
        if (key == "config") continue;
        // Handled here and not in set(), so a config file cannot name a script.
        if (key == "script") {
            settings.script = value;
            continue;
        }
        if (!settings.set(key, value)) {
            error = "bad value for " + arg + ": \"" + value + "\"";
            return settings;
        }
    }
    // Checked after the loop, so --headless and --script may come in either order.
    if (settings.headless && settings.script.empty()) error = "--headless needs --script FILE";
    return settings;
}

}  // namespace tolka
