/*
 * Handles level strings by position, one digit per entry, and asks the ticket table about draws.
 * Input out of range yields 0, false or an unchanged level, not an error.
 */
#include "server/game/CharacterCatalogue.h"

#include "rules/DrawTickets.h"

namespace tolka::server {

bool CharacterCatalogue::drawGives(int drawType, int entry) {
    if (entry < 0 || entry >= kEntries) return false;
    return rules::drawTickets(drawType, grade(entry)) > 0;
}

int CharacterCatalogue::level(const std::string& levels, int entry) {
    if (entry < 0 || entry >= static_cast<int>(levels.size())) return 0;
    char c = levels[entry];
    // A character outside 0 to 5 counts as 0, not as the nearest level: '7' gives 0.
    return c >= '0' && c <= '0' + kMaxLevel ? c - '0' : 0;
}

std::string CharacterCatalogue::raised(const std::string& levels, int entry) {
    // Normalising first makes all 24 positions exist, so out[entry] is in bounds even for a short
    // save string.
    std::string out = normalised(levels);
    if (entry >= 0 && entry < kEntries && out[entry] < '0' + kMaxLevel) ++out[entry];
    return out;
}

std::string CharacterCatalogue::normalised(const std::string& levels) {
    std::string out(kEntries, '0');
    for (int i = 0; i < kEntries; ++i) out[i] = static_cast<char>('0' + level(levels, i));
    return out;
}

}  // namespace tolka::server
