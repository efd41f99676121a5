/*
 * Serialises JSON through nlohmann's dump, whose default strict handler throws on bad UTF-8.
 */
#include "runtime/json/JsonWrite.h"

namespace rt {

std::string writeJson(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace rt
