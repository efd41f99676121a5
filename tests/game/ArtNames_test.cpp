#include "game/ArtNames.h"

#include <gtest/gtest.h>

#include <string>

namespace tolka {
namespace {

// Checked while compiling, on the real manifest: frame numbers stay within an entry's frames
// (also where they start past 0), an atlas holds only its own pictures, and a prefix needs a digit
// after it.
static_assert(art::isPicture("game2", "okBtn") && art::isPicture("game2", "okBtn0001"));
static_assert(!art::isPicture("game2", "okBtn0002") && !art::isPicture("game1", "okBtn"));
static_assert(art::isPicture("game1", "blockObj0014") && !art::isPicture("game1", "blockObj0015"));
static_assert(art::isPicture("bitmap", "exitBg0005") && art::isPicture("bitmap", "exitBg0006"));
static_assert(!art::isPicture("bitmap", "exitBg0000") && !art::isPicture("bitmap", "exitBg0007"));
static_assert(!art::isPicture("game2", "okBtn000") && !art::isPicture("game2", "okBtnx001"));
static_assert(art::isPrefix("map", "mis") && !art::isPrefix("map", "mi"));
static_assert(!art::isPrefix("map", "mis0"));

TEST(ArtNames, ACheckedNameIsTheLiteralItself) {
    EXPECT_STREQ("okBtn0001"_game2, "okBtn0001");
    EXPECT_EQ("usedItem"_game1_prefix + std::to_string(2), "usedItem2");
}

}  // namespace
}  // namespace tolka
