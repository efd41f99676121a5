/*
 * Folds the backend's key names onto the game's keys through a lower-cased lookup, with several
 * names sharing one key.
 */
#include "runtime/input/KeyboardEvent.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace rt {

Key keyFromName(const std::string& name) {
    std::string n = name;
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which UTF-8 bytes can give as plain char.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    static const std::map<std::string, Key> table = {
        {"back", Key::Back},    {"escape", Key::Back},
        {"ac back", Key::Back}, {"left", Key::Left},
        {"a", Key::Left},       {"right", Key::Right},
        {"d", Key::Right},      {"up", Key::Up},
        {"w", Key::Up},         {"down", Key::Down},
        {"s", Key::Down},       {"return", Key::Enter},
        {"enter", Key::Enter},  {"keypad enter", Key::Enter},
        {"space", Key::Space},  {"backspace", Key::Backspace},
    };
    auto it = table.find(n);
    if (it != table.end()) return it->second;
    return n.empty() ? Key::Unknown : Key::Other;
}

}  // namespace rt
