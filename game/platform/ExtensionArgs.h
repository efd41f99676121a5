#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace tolka {

// The arguments of a native call, read leniently: a missing or mistyped one gives "" or 0, as
// a phone's extension gets a null from a missing argument.
inline std::string textArg(const nlohmann::json& args, std::size_t index) {
    return args.is_array() && index < args.size() && args[index].is_string()
               ? args[index].get<std::string>()
               : "";
}

inline double numberArg(const nlohmann::json& args, std::size_t index) {
    return args.is_array() && index < args.size() && args[index].is_number()
               ? args[index].get<double>()
               : 0.0;
}

}  // namespace tolka
