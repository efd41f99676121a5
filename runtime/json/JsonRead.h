#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// Lenient readers for server replies, where a value may come as text or as number. None of them
// throws: a missing member, a non-object or a value of an unusable type gives the default.
namespace rt {

// Parses JSON text; none when it is not valid JSON.
std::optional<nlohmann::json> parseJson(std::string_view text);

// Member key as an int: 5, 5.9 (cut toward zero), "5" or " -5 "; default when out of range.
int intOf(const nlohmann::json& object, std::string_view key, int fallback = 0);
// Member key as a 64-bit integer, read like intOf.
std::int64_t int64Of(const nlohmann::json& object, std::string_view key, std::int64_t fallback = 0);
// Member key as a double: a number or a decimal text such as "0.25".
double numberOf(const nlohmann::json& object, std::string_view key, double fallback = 0.0);
// Member key as text: a string as is, a number in decimal, a boolean as "true" / "false".
std::string stringOf(const nlohmann::json& object, std::string_view key,
                     const std::string& fallback = "");
// Member key as a boolean: true / false, a number (non-zero is true), "true" / "1" / "false" / "0".
bool boolOf(const nlohmann::json& object, std::string_view key, bool fallback = false);

}  // namespace rt
