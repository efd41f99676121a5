#pragma once

#include <string>

namespace tolka::server {

// The 24 catalogue entries, three grades of each kind in catalogue order, and their levels as
// the 24-digit save string.
class CharacterCatalogue {
  public:
    static constexpr int kEntries = 24;
    static constexpr int kMaxLevel = 5;

    static int grade(int entry) { return entry % 3; }
    // Whether a draw type gives the entry's grade: the draw's ticket table, which the client
    // draws from (normal draws grades 0 and 1, premium draws 1 and 2).
    static bool drawGives(int drawType, int entry);
    static int level(const std::string& levels, int entry);
    // The save string with one entry a level higher (unchanged at the highest level).
    static std::string raised(const std::string& levels, int entry);
    // A save string made well-formed: 24 digits 0 to 5.
    static std::string normalised(const std::string& levels);
};

}  // namespace tolka::server
