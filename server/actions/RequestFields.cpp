/*
 * Reads fields from a parsed JSON object and turns a mistyped, doubled or oversized one into an
 * E_PARAM error that names it. The getters go through find, which throws when member reports a
 * second occurrence. An optional getter returns nothing for an absent field but still throws for a
 * wrong type; the required ones add the check for absence.
 */
#include "server/actions/RequestFields.h"

#include <cmath>

#include "server/actions/ActionReply.h"
#include "server/util/Utf8.h"

namespace tolka::server {
namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Does not return, which is why callers can dereference an optional right after testing it.
[[noreturn]] void bad(const std::string& name, const std::string& why) {
    throw ActionError(errcode::kParam, "field \"" + name + "\" " + why);
}

// Whole numbers, also when a JSON writer put them as 5.0.
std::optional<int64_t> asInteger(element value) {
    switch (value.type()) {
        case element_type::INT64:
            return int64_t(value);
        case element_type::UINT64:  // above INT64_MAX, or it would be INT64
            return std::nullopt;
        case element_type::DOUBLE: {
            double d = double(value);
            // The bound lies just below 2^53, about 9.007e15, up to which a double holds every
            // whole number exactly, and it keeps the cast in range. 5.0 gives 5, while 5.5 and
            // 1e16 give nothing.
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
                return static_cast<int64_t>(d);
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// Text of a string element, with its length: a NUL inside stays part of it.
std::optional<std::string_view> asText(element value) {
    std::string_view text;
    // get returns an error code, which is true when the element is not a string.
    if (value.get_string().get(text)) return std::nullopt;
    return text;
}

}  // namespace

std::optional<element> RequestFields::member(simdjson::dom::object object, std::string_view name,
                                             bool& twice) {
    std::optional<element> found;
    twice = false;
    // Walks all fields, because a lookup by key would stop at the first match and miss a second.
    for (auto field : object) {
        if (field.key != name) continue;
        // A null counts as an occurrence, so a null followed by a value is still a double; null
        // becomes absent only after the loop.
        twice = found.has_value();
        if (twice) break;
        found = field.value;
    }
    if (found && found->is_null()) return std::nullopt;
    return found;
}

std::optional<element> RequestFields::find(const std::string& name) const {
    // Without an object every field is absent: optional getters give nothing and required ones
    // throw.
    if (!object_) return std::nullopt;
    bool twice = false;
    auto found = member(*object_, name, twice);
    if (twice) bad(name, "is given twice");
    return found;
}

bool RequestFields::has(const std::string& name) const {
    return find(name).has_value();
}

std::optional<int64_t> RequestFields::optionalInteger(const std::string& name) const {
    auto value = find(name);
    if (!value) return std::nullopt;
    auto number = asInteger(*value);
    if (!number) bad(name, "must be a whole number");
    return number;
}

int64_t RequestFields::integer(const std::string& name) const {
    auto number = optionalInteger(name);
    if (!number) bad(name, "is missing");
    return *number;
}

int64_t RequestFields::integer(const std::string& name, int64_t min, int64_t max) const {
    int64_t number = integer(name);
    // Both bounds are themselves allowed; callers that narrow the result to int rely on this
    // check.
    if (number < min || number > max)
        bad(name, "must lie between " + std::to_string(min) + " and " + std::to_string(max));
    return number;
}

std::optional<std::string> RequestFields::optionalText(const std::string& name,
                                                       std::size_t maxBytes) const {
    auto value = find(name);
    if (!value) return std::nullopt;
    auto text = asText(*value);
    if (!text) bad(name, "must be text");
    if (text->size() > maxBytes) bad(name, "is too long");
    if (Utf8::hasControl(*text)) bad(name, "holds a control character");
    // The view points into the parsed document, so the text is copied to outlive it.
    return std::string(*text);
}

std::string RequestFields::text(const std::string& name, std::size_t maxBytes) const {
    auto text = optionalText(name, maxBytes);
    if (!text) bad(name, "is missing");
    return *text;
}

std::vector<std::string> RequestFields::textList(const std::string& name, std::size_t maxItems,
                                                 std::size_t maxBytes) const {
    auto value = find(name);
    if (!value) bad(name, "is missing");
    simdjson::dom::array list;
    if (value->get_array().get(list)) bad(name, "must be a list");
    // Checked before space is reserved or an entry copied, so an oversized list costs little.
    if (list.size() > maxItems) bad(name, "has too many entries");
    std::vector<std::string> out;
    out.reserve(list.size());
    for (element entry : list) {
        // A single bad entry refuses the whole list.
        auto text = asText(entry);
        if (!text) bad(name, "must hold text");
        if (text->size() > maxBytes) bad(name, "holds a long entry");
        if (Utf8::hasControl(*text)) bad(name, "holds a control character");
        out.emplace_back(*text);
    }
    return out;
}

}  // namespace tolka::server
