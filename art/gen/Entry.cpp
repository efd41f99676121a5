#include "art/gen/Entry.h"

#include <cstdio>

namespace art {

std::string Entry::textFor(int frame) const {
    if (frame < static_cast<int>(ko.size())) return ko[frame];
    size_t i = frame - ko.size();
    if (i < en.size()) return en[i];
    // A clip longer than its texts repeats the language's last text (animated captions).
    if (!en.empty() && frame >= static_cast<int>(frames / 2)) return en.back();
    return ko.empty() ? "" : ko.back();
}

std::string Entry::frameName(int frame) const {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", first + frame);
    return name + digits;
}

std::string Entry::param(const std::string& key, const std::string& fallback) const {
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
}

double Entry::number(const std::string& key, double fallback) const {
    auto it = params.find(key);
    return it == params.end() ? fallback : std::stod(it->second);
}

Color Entry::color(const std::string& key, const std::string& fallback) const {
    return Color::parse(param(key, fallback));
}

}  // namespace art
