/*
 * Checks which grades each kind of draw may give and how a level string is raised.
 */
#include "server/game/CharacterCatalogue.h"

#include <gtest/gtest.h>

namespace tolka::server {
namespace {

TEST(CharacterCatalogue, DrawsGiveTheirGradesOnly) {
    for (int entry = 0; entry < 24; ++entry) {
        // Entry 5 has grade 2: draw 0 must refuse it and draw 1 must give it.
        int grade = entry % 3;
        EXPECT_EQ(CharacterCatalogue::drawGives(0, entry), grade != 2) << entry;
        EXPECT_EQ(CharacterCatalogue::drawGives(1, entry), grade != 0) << entry;
    }
    EXPECT_FALSE(CharacterCatalogue::drawGives(0, 24));
    EXPECT_FALSE(CharacterCatalogue::drawGives(2, 1));
}

TEST(CharacterCatalogue, RaisingStopsAtTheHighestLevelAndMendsBadStrings) {
    EXPECT_EQ(CharacterCatalogue::raised("100000000000000000000000", 1),
              "110000000000000000000000");
    EXPECT_EQ(CharacterCatalogue::raised("500000000000000000000000", 0),
              "500000000000000000000000");
    // In 9x1 the 9 and the x become 0, the 1 at index 2 rises to 2, and zeros fill up to 24
    // digits.
    EXPECT_EQ(CharacterCatalogue::raised("9x1", 2), "002000000000000000000000");
}

}  // namespace
}  // namespace tolka::server
