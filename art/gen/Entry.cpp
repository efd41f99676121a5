/*
 * Answers what one frame of a manifest entry needs: its texts, size, file name and parameters.
 * Parameters stay stored as raw strings and are converted at each request, so a malformed number
 * throws only when somebody asks for it. The per-frame lookups for size and colour both go through
 * the same list splitter.
 */
#include "art/gen/Entry.h"

#include <cstdio>
#include <sstream>

namespace art {

std::string Entry::textFor(int frame) const {
    if (frame < static_cast<int>(ko.size())) return ko[frame];
    // Cannot go below zero, as frames covered by ko have returned. With two Korean and two English
    // texts, frame 3 gives en[1].
    size_t i = frame - ko.size();
    if (i < en.size()) return en[i];
    // A clip longer than its texts repeats the language's last text (animated captions).
    if (!en.empty() && frame >= static_cast<int>(frames / 2)) return en.back();
    return ko.empty() ? "" : ko.back();
}

const std::vector<std::string>& Entry::textsFor(int frame) const {
    return frame >= frames / 2 && !en.empty() ? en : ko;
}

void Entry::sizeFor(int frame, int& w, int& h) const {
    w = width, h = height;
    std::string size = paramFor("size", frame);
    size_t x = size.find('x');
    // With size=120x80/60x40, frame 1 and later ones are 60x40; an item without an 'x' leaves the
    // entry's own size.
    if (x != std::string::npos) w = std::stoi(size.substr(0, x)), h = std::stoi(size.substr(x + 1));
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

std::string Entry::paramFor(const std::string& key, int frame, const std::string& fallback) const {
    std::string all = param(key, fallback);
    size_t start = 0;
    for (int i = 0; i < frame; ++i) {
        size_t slash = all.find('/', start);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // In "a/b/c", frame 1 starts at 2 and stops at the slash at 3, giving "b". For the last item
    // find returns npos, and substr cuts the huge length to the end of the string. The fallback is
    // split in the same way.
    return all.substr(start, all.find('/', start) - start);
}

Color Entry::colorFor(const std::string& key, int frame, const std::string& fallback) const {
    return Color::parse(paramFor(key, frame, fallback));
}

double Entry::number(const std::string& key, double fallback) const {
    auto it = params.find(key);
    return it == params.end() ? fallback : std::stod(it->second);
}

bool Entry::listsFrame(const std::string& key, int frame) const {
    std::stringstream in(param(key));
    for (std::string item; std::getline(in, item, '/');)
        if (!item.empty() && std::stoi(item) == frame) return true;
    return false;
}

Color Entry::color(const std::string& key, const std::string& fallback) const {
    return Color::parse(param(key, fallback));
}

}  // namespace art
