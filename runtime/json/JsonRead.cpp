/*
 * Reads typed values out of parsed JSON leniently, giving the caller's fallback when a key is
 * absent or its value does not convert. The readers start at memberOf, which answers null for a
 * non-object or a missing key. Numbers may also come as text, through decimalOf. integerOf takes
 * whole JSON numbers on an exact path and passes the rest through double.
 */
#include "runtime/json/JsonRead.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace rt {

namespace {

// The pointer aims into object, so it is valid while object lives unchanged.
const nlohmann::json* memberOf(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A finite double from a whole decimal text, or none.
std::optional<double> decimalOf(std::string_view text) {
    const std::string whole(trimmed(text));
    if (whole.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(whole.c_str(), &end);
    // errno catches range errors such as 1e999, the end check trailing text such as 12px, and
    // isfinite the words inf and nan, which strtod accepts.
    if (errno != 0 || end != whole.c_str() + whole.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> numericOf(const nlohmann::json* value) {
    if (!value) return std::nullopt;
    if (value->is_number()) return value->get<double>();
    if (value->is_string()) return decimalOf(value->get_ref<const std::string&>());
    return std::nullopt;
}

template <typename Int>
Int integerOf(const nlohmann::json& object, std::string_view key, Int fallback) {
    const nlohmann::json* value = memberOf(object, key);
    // Whole numbers keep every digit; a double would round large 64-bit values.
    if (value && value->is_number_integer()) {
        // Unsigned values also count as integers and must be tested first: read as int64,
        // 18446744073709551615 would turn into -1. For int, 3000000000 exceeds 2147483647 and
        // gives fallback.
        if (value->is_number_unsigned()) {
            const auto number = value->get<std::uint64_t>();
            return number <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max())
                       ? static_cast<Int>(number)
                       : fallback;
        }
        const auto number = value->get<std::int64_t>();
        return number >= std::numeric_limits<Int>::min() &&
                       number <= std::numeric_limits<Int>::max()
                   ? static_cast<Int>(number)
                   : fallback;
    }
    const auto number = numericOf(value);
    if (!number) return fallback;
    const double whole = std::trunc(*number);
    // The upper limit is minus min, an exact power of two, because the int64 maximum rounds up to
    // 2^63 as a double and would let an overflowing cast through. For int, 2147483647.9 truncates
    // to 2147483647 and passes, while 2147483648.0 gives fallback.
    if (whole < static_cast<double>(std::numeric_limits<Int>::min()) ||
        whole >= -static_cast<double>(std::numeric_limits<Int>::min())) {
        return fallback;
    }
    return static_cast<Int>(whole);
}

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text) {
    // With exceptions off, bad text yields a discarded value; the valid text null still gives a
    // filled optional.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

int intOf(const nlohmann::json& object, std::string_view key, int fallback) {
    return integerOf<int>(object, key, fallback);
}

std::int64_t int64Of(const nlohmann::json& object, std::string_view key, std::int64_t fallback) {
    return integerOf<std::int64_t>(object, key, fallback);
}

double numberOf(const nlohmann::json& object, std::string_view key, double fallback) {
    return numericOf(memberOf(object, key)).value_or(fallback);
}

std::string stringOf(const nlohmann::json& object, std::string_view key,
                     const std::string& fallback) {
    const nlohmann::json* value = memberOf(object, key);
    if (!value) return fallback;
    if (value->is_string()) return value->get<std::string>();
    // dump writes the value back as JSON text, so the number 5 becomes "5" and true becomes
    // "true".
    if (value->is_number() || value->is_boolean()) return value->dump();
    return fallback;
}

bool boolOf(const nlohmann::json& object, std::string_view key, bool fallback) {
    const nlohmann::json* value = memberOf(object, key);
    if (!value) return fallback;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) return value->get<double>() != 0.0;
    if (value->is_string()) {
        const std::string_view text = trimmed(value->get_ref<const std::string&>());
        // The match is case-sensitive, so TRUE falls through to fallback.
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0") return false;
    }
    return fallback;
}

}  // namespace rt
