/*
 * Finds the locale by asking a chain of sources in order, and passes the keep-awake switch to the
 * platform while remembering its last value.
 */
#include "runtime/system/Device.h"

#include <cctype>
#include <cstdlib>

#include "runtime/app/Backend.h"

namespace rt {

std::string Device::fromPosix(std::string_view posixLocale) {
    const std::string_view name = posixLocale.substr(0, posixLocale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return "";
    std::string out(name);
    for (char& c : out) {
        if (c == '_') c = '-';
    }
    return out;
}

std::string Device::locale() const {
    if (!localeOverride_.empty()) return localeOverride_;
    if (const std::string found = fromPosix(platform_.preferredLocale()); !found.empty())
        return found;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // Unset and empty variables are skipped, but the first filled one decides: LC_ALL=C gives
        // "en-US" even when LANG is ko_KR.UTF-8.
        if (!value || !value[0]) continue;
        const std::string locale = fromPosix(value);
        return locale.empty() ? "en-US" : locale;
    }
    return "en-US";
}

void Device::keepAwake(bool on) {
    awake_ = on;
    platform_.keepScreenOn(on);
}

}  // namespace rt
