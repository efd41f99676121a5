#include "runtime/app/StrictMode.h"

#include <SDL_log.h>

#include <set>

namespace rt {

namespace {
bool strictOn = false;
std::set<std::string>& reported() {
    static std::set<std::string> seen;
    return seen;
}
}  // namespace

bool StrictMode::enabled() {
    return strictOn;
}

void StrictMode::setEnabled(bool on) {
    strictOn = on;
}

void StrictMode::missing(const std::string& kind, const std::string& name) {
    if (strictOn) throw MissingAssetError(kind, name);
    if (reported().insert(kind + ":" + name).second)
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "missing %s: %s", kind.c_str(), name.c_str());
}

}  // namespace rt
