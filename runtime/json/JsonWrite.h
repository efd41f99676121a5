#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace rt {

// Compact JSON text of value. Never throws: text that is not valid UTF-8 (a cut-off nickname, a
// stray byte from a server) is written with U+FFFD in place of the bad bytes.
std::string writeJson(const nlohmann::json& value);

}  // namespace rt
