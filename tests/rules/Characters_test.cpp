/*
 * Checks the character catalogue against the two draw types and the level string that holds one
 * digit per character. The draw tests tie grade, permission and chance together; the last one
 * covers reading and raising levels, including damaged strings.
 */
#include "rules/Characters.h"

#include <gtest/gtest.h>

namespace tolka::rules {
namespace {

// Grades repeat 0, 1, 2 along the catalogue. Draw type 0 gives grades 0 and 1, type 1 gives grades
// 1 and 2.
TEST(Characters, DrawsGiveTheirGradesOnly) {
    for (int entry = 0; entry < Characters::COUNT; ++entry) {
        const int grade = entry % 3;
        EXPECT_EQ(Characters::CATALOGUE[entry].grade, grade) << entry;
        EXPECT_EQ(Characters::drawGives(0, entry), grade != 2) << entry;
        EXPECT_EQ(Characters::drawGives(1, entry), grade != 0) << entry;
    }
    // Entry 24 would have grade 0 by the same rule, which type 0 gives, so only the range check
    // can refuse it. Likewise entry 1 suits both types, and type 2 is refused as unknown.
    EXPECT_FALSE(Characters::drawGives(0, 24));
    EXPECT_FALSE(Characters::drawGives(0, -1));
    EXPECT_FALSE(Characters::drawGives(2, 1));
}

TEST(Characters, DrawChancesOfEachTypeAddUpToOne) {
    for (int type = 0; type < DRAW_TYPES; ++type) {
        double sum = 0;
        // The chance is per entry, not per grade, so it is summed over the whole catalogue.
        for (const Characters::Entry& entry : Characters::CATALOGUE)
            sum += Characters::drawChance(type, entry.grade);
        EXPECT_DOUBLE_EQ(sum, 1.0) << type;
    }
    EXPECT_DOUBLE_EQ(Characters::drawChance(0, 0), 5.0 / 48);
    EXPECT_DOUBLE_EQ(Characters::drawChance(1, 2), 1.0 / 32);
}

TEST(Characters, SaveStringsReadRaiseAndMend) {
    struct Case {
        const char* levels;
        int entry;
        const char* raised;
    } cases[] = {
        {"100000000000000000000000", 1, "110000000000000000000000"},
        {"500000000000000000000000", 0, "500000000000000000000000"},  // the top level stays
        {"9x1", 2, "002000000000000000000000"},  // out-of-range digits and short strings mended
        {"100000000000000000000000", 24, "100000000000000000000000"},  // no such entry
    };
    for (const Case& c : cases) EXPECT_EQ(Characters::raised(c.levels, c.entry), c.raised);
    EXPECT_EQ(Characters::level("0123456", 5), 5);
    // The digit 6 is above the top level 5 and reads as 0; a position past the end of the string,
    // as below, reads as 0 too.
    EXPECT_EQ(Characters::level("0123456", 6), 0);
    EXPECT_EQ(Characters::level("01", 7), 0);
    EXPECT_EQ(Characters::level(Characters::START_LEVELS, Characters::START_SLOT0), 1);
}

}  // namespace
}  // namespace tolka::rules
