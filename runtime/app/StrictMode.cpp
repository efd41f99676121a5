/*
 * Turns a missing asset into an exception or into one log line per kind and name.
 */
#include "runtime/app/StrictMode.h"

#include <iostream>

namespace rt {

void StrictMode::missing(const std::string& kind, const std::string& name) {
    if (on_) throw MissingAssetError(kind, name);
    if (reported_.insert(kind + ":" + name).second)
        std::cerr << "missing " << kind << ": " << name << "\n";
}

}  // namespace rt
