#include "server/actions/RequestFields.h"

#include <cmath>

#include "server/actions/ActionReply.h"
#include "server/util/Utf8.h"

namespace tolka::server {
namespace {

[[noreturn]] void bad(const std::string& name, const std::string& why) {
    throw ActionError(errcode::kParam, "field \"" + name + "\" " + why);
}

// Whole numbers, also when a JSON writer put them as 5.0.
std::optional<int64_t> asInteger(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() && value.get<uint64_t>() > INT64_MAX) return std::nullopt;
        return value.get<int64_t>();
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return static_cast<int64_t>(d);
    }
    return std::nullopt;
}

}  // namespace

const nlohmann::json* RequestFields::find(const std::string& name) const {
    if (!object_.is_object()) return nullptr;
    auto found = object_.find(name);
    return found == object_.end() || found->is_null() ? nullptr : &*found;
}

bool RequestFields::has(const std::string& name) const {
    return find(name) != nullptr;
}

std::optional<int64_t> RequestFields::optionalInteger(const std::string& name) const {
    const auto* value = find(name);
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
    if (number < min || number > max)
        bad(name, "must lie between " + std::to_string(min) + " and " + std::to_string(max));
    return number;
}

std::optional<std::string> RequestFields::optionalText(const std::string& name,
                                                       std::size_t maxBytes) const {
    const auto* value = find(name);
    if (!value) return std::nullopt;
    if (!value->is_string()) bad(name, "must be text");
    const auto& text = value->get_ref<const std::string&>();
    if (text.size() > maxBytes) bad(name, "is too long");
    if (Utf8::hasControl(text)) bad(name, "holds a control character");
    return text;
}

std::string RequestFields::text(const std::string& name, std::size_t maxBytes) const {
    auto text = optionalText(name, maxBytes);
    if (!text) bad(name, "is missing");
    return *text;
}

std::vector<std::string> RequestFields::textList(const std::string& name, std::size_t maxItems,
                                                 std::size_t maxBytes) const {
    const auto* value = find(name);
    if (!value) bad(name, "is missing");
    if (!value->is_array()) bad(name, "must be a list");
    if (value->size() > maxItems) bad(name, "has too many entries");
    std::vector<std::string> out;
    for (const auto& element : *value) {
        if (!element.is_string()) bad(name, "must hold text");
        const auto& text = element.get_ref<const std::string&>();
        if (text.size() > maxBytes) bad(name, "holds a long entry");
        if (Utf8::hasControl(text)) bad(name, "holds a control character");
        out.push_back(element.get<std::string>());
    }
    return out;
}

}  // namespace tolka::server
