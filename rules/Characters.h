#pragma once

#include <array>
#include <string>
#include <string_view>

#include "rules/DrawTickets.h"

namespace tolka::rules {

// The character catalogue: 24 entries, three grades of each kind, their bonuses, the owned levels
// as a save string of 24 digits, the equip slots and the prices. The client shows and plays it;
// the server checks draws, raises levels and charges by it (its prices are settings whose
// defaults are these).
struct Characters {
    // Character kinds, also the frame of their pictures. MINGKY has no catalogue entry.
    static constexpr int DONDON = 0;
    static constexpr int ROONEY = 1;
    static constexpr int BONBON = 2;
    static constexpr int MINGKY = 3;
    static constexpr int BEBE = 4;
    static constexpr int KONANG = 5;
    static constexpr int ADOL = 6;
    static constexpr int SHASHA = 7;
    static constexpr int YUYU = 8;
    static constexpr int KINDS = 9;

    static constexpr int COUNT = 24;
    static constexpr int MAX_LEVEL = 5;

    // Slot values besides an entry index.
    static constexpr int SLOT_EMPTY = -1;
    static constexpr int SLOT_LOCKED = -2;

    // What a new record holds: entry 0 at level 1 in the first slot, the second slot locked.
    static constexpr std::string_view START_LEVELS = "100000000000000000000000";
    static constexpr int START_SLOT0 = 0;
    static constexpr int START_SLOT1 = SLOT_LOCKED;

    // The entry a gift of type "ACH" raises by one level.
    static constexpr int PRESENT = 19;

    static constexpr int DRAW_GOLD_PRICE = 5000;  // a normal draw
    static constexpr int DRAW_RUBY_PRICE = 20;    // a premium draw
    static constexpr int SLOT_RUBY_PRICE = 50;    // the second slot

    struct Entry {
        int kind;
        int grade;        // 0..2, higher is rarer
        double gradeNum;  // base bonus
        double lvNum;     // bonus step per owned level
    };

    static constexpr std::array<Entry, COUNT> CATALOGUE = {{
        {DONDON, 0, 0.5, 0.01}, {DONDON, 1, 1, 0.01},   {DONDON, 2, 1.5, 0.01},
        {ROONEY, 0, 10, 0.01},  {ROONEY, 1, 20, 0.01},  {ROONEY, 2, 30, 0.01},
        {BONBON, 0, 100, 0.01}, {BONBON, 1, 200, 0.01}, {BONBON, 2, 300, 0.01},
        {BEBE, 0, 4, 1},        {BEBE, 1, 8, 1},        {BEBE, 2, 12, 1},
        {KONANG, 0, 10, 3},     {KONANG, 1, 20, 3},     {KONANG, 2, 30, 3},
        {ADOL, 0, 20, 5},       {ADOL, 1, 40, 5},       {ADOL, 2, 60, 5},
        {SHASHA, 0, 30, 5},     {SHASHA, 1, 50, 5},     {SHASHA, 2, 70, 5},
        {YUYU, 0, 10, 5},       {YUYU, 1, 30, 5},       {YUYU, 2, 50, 5},
    }};

    static constexpr bool valid(int entry) { return entry >= 0 && entry < COUNT; }

    // The kinds whose bonus comes through special fruits.
    static constexpr bool isSpecialFruitKind(int kind) {
        return kind == DONDON || kind == ROONEY || kind == BONBON;
    }
    // The bonus of a kind that gives no fruit, at an owned level.
    static constexpr double levelBonus(const Entry& entry, int level) {
        return entry.gradeNum + (level - 1) * entry.lvNum;
    }
    // The chance (0..1) that a spawned fruit becomes a fruit kind's special fruit.
    static constexpr double specialChance(const Entry& entry, int level) {
        return entry.lvNum * level;
    }

    // Whether a draw type can give the entry: its grade has tickets in that draw.
    static constexpr bool drawGives(int drawType, int entry) {
        return valid(entry) && drawTickets(drawType, CATALOGUE[entry].grade) > 0;
    }
    // The chance that a draw of a type gives one particular entry of a grade.
    static constexpr double drawChance(int drawType, int grade) {
        int total = 0;
        for (const Entry& entry : CATALOGUE) total += drawTickets(drawType, entry.grade);
        return total > 0 ? static_cast<double>(drawTickets(drawType, grade)) / total : 0;
    }

    // An entry's level in a save string: its digit 0..MAX_LEVEL, anything else 0.
    static constexpr int level(std::string_view levels, int entry) {
        if (entry < 0 || entry >= static_cast<int>(levels.size())) return 0;
        const char c = levels[entry];
        return c >= '0' && c <= '0' + MAX_LEVEL ? c - '0' : 0;
    }
    // A save string made well-formed: 24 digits 0 to MAX_LEVEL.
    static std::string normalised(std::string_view levels) {
        std::string out(COUNT, '0');
        for (int i = 0; i < COUNT; ++i) out[i] = static_cast<char>('0' + level(levels, i));
        return out;
    }
    // The save string with one entry a level higher (unchanged at the highest level).
    static std::string raised(std::string_view levels, int entry) {
        std::string out = normalised(levels);
        if (valid(entry) && out[entry] < '0' + MAX_LEVEL) ++out[entry];
        return out;
    }
};

}  // namespace tolka::rules
