/*
 * Pins down the character collection: its save string of 24 level digits, the display order, the
 * random draws, the two slots and the description texts. The manager is a singleton, so the
 * fixture resets it before and after each test and puts the shared language back to English. Cases
 * load levels with parseLevel, run an operation and compare the resulting strings or numbers.
 * Draws are seeded through the fixture's runtime, which makes them repeatable.
 */
#include "game/manager/CharMgr.h"

#include <gtest/gtest.h>

#include <set>

#include "game/Main.h"
#include "tests/game/support/GameRuntime.h"

namespace tolka {
namespace {

class CharMgrTest : public ::testing::Test {
  protected:
    void SetUp() override { chars().reset(); }
    void TearDown() override {
        chars().reset();
        Main::LANG = "en";
    }
    static CharMgr& chars() { return CharMgr::getInstance(); }
    rt::Runtime& runtime() { return _runtime.runtime(); }
    // Draws take the runtime's random numbers.
    test::GameRuntime _runtime;
};

TEST_F(CharMgrTest, InitialStateBeforeAnyLoad) {
    // A fresh manager already owns entry 0 at level 1 and has it in the first slot.
    EXPECT_EQ(chars().getSaveStr(), "100000000000000000000000");
    EXPECT_EQ(chars().getUsedChar(0), 0);
    EXPECT_EQ(chars().getUsedChar(1), CharMgr::SLOT_LOCKED);
}

TEST_F(CharMgrTest, DisplayOrderIsGradeThenKindHighestFirst) {
    // The 24 indices form three runs of eight, each stepping down by 3. The run with remainder 2
    // modulo 3 comes first, so position 7 holds 2 and position 8 jumps back up to 22.
    const int expected[] = {23, 20, 17, 14, 11, 8,  5,  2,  22, 19, 16, 13,
                            10, 7,  4,  1,  21, 18, 15, 12, 9,  6,  3,  0};
    for (int pos = 0; pos < CharMgr::CHAR_COUNT; ++pos) {
        EXPECT_EQ(chars().getDataOrder(pos).idx, expected[pos]) << "position " << pos;
    }
}

TEST_F(CharMgrTest, SaveStringRoundTripsAndToleratesBadInput) {
    const std::string valid = "012345012345543210000001";
    chars().parseLevel(valid);
    EXPECT_EQ(chars().getSaveStr(), valid);

    struct Case {
        std::string input;
        std::string saved;
    };
    // A digit's position names its entry, so a bad character becomes level 0 instead of being
    // skipped: "1x3-4" keeps its 3 at index 2. Short input is filled with zeros, and characters
    // past the 24th are dropped.
    const Case cases[] = {
        {"", "000000000000000000000000"},
        {"55", "550000000000000000000000"},
        {"1x3-4", "103040000000000000000000"},
        {"1111111111111111111111112222", "111111111111111111111111"},
    };
    for (const Case& c : cases) {
        chars().parseLevel(c.input);
        EXPECT_EQ(chars().getSaveStr(), c.saved) << "input \"" << c.input << "\"";
    }
}

TEST_F(CharMgrTest, DrawsRespectTheGradesOfEachType) {
    runtime().random().seed(11);
    std::set<int> normal;
    std::set<int> premium;
    for (int i = 0; i < 400; ++i) {
        const CharDraw a = chars().makeChar(0);
        EXPECT_LT(chars().getDataIdx(a.idx).grade, 2);
        EXPECT_EQ(a.type, 0);
        normal.insert(a.idx);
        const CharDraw b = chars().makeChar(1);
        EXPECT_GT(chars().getDataIdx(b.idx).grade, 0);
        EXPECT_EQ(b.type, 1);
        premium.insert(b.idx);
    }
    // Every entry of the allowed grades comes up sooner or later.
    EXPECT_EQ(normal.size(), 16u);
    // Each type leaves out one grade of eight entries, so 24 - 8 = 16 can come up.
    EXPECT_EQ(premium.size(), 16u);
}

TEST_F(CharMgrTest, DrawProposesTheNextLevelWithoutChangingIt) {
    chars().parseLevel("000000000000000000000000");
    runtime().random().seed(3);
    const CharDraw first = chars().makeChar(0);
    EXPECT_EQ(first.act, 0);
    // The proposal is a whole save string in which only the drawn digit is raised; it takes effect
    // once it goes back in through parseLevel.
    std::string expected(24, '0');
    expected[first.idx] = '1';
    EXPECT_EQ(first.clv, expected);
    EXPECT_EQ(chars().getSaveStr(), std::string(24, '0'));

    chars().parseLevel(expected);
    // The same seed leads to the same entry, now at level 1, so act changes from 0 (new) to 1
    // (raised).
    runtime().random().seed(3);
    const CharDraw again = chars().makeChar(0);
    ASSERT_EQ(again.idx, first.idx);
    EXPECT_EQ(again.act, 1);
    expected[first.idx] = '2';
    EXPECT_EQ(again.clv, expected);

    // With every entry at the top level, whichever one is drawn cannot rise. A caller has to look
    // at act before using clv, because parseLevel would turn the empty string into all zeros.
    chars().parseLevel(std::string(24, '5'));
    runtime().random().seed(3);
    const CharDraw top = chars().makeChar(0);
    EXPECT_EQ(top.act, -1);
    EXPECT_EQ(top.clv, "");
}

TEST_F(CharMgrTest, PresentRaisesEntry19UntilItsTop) {
    chars().parseLevel(std::string(24, '0'));
    EXPECT_EQ(chars().getPresentChar(), "000000000000000000010000");
    // At level 5 the present returns the levels unchanged, not an empty string as a draw does.
    chars().parseLevel("000000000000000000050000");
    EXPECT_EQ(chars().getPresentChar(), "000000000000000000050000");
}

TEST_F(CharMgrTest, SlotsAndUnequip) {
    chars().setUsedChar(1, CharMgr::SLOT_EMPTY);
    chars().setUsedChar(7, 12);  // any number but 0 is the second slot
    EXPECT_EQ(chars().getUsedChar(1), 12);
    // Entry 5 is in neither slot, so taking it off must leave both as they are.
    chars().unusedChar(chars().getDataIdx(5));
    EXPECT_EQ(chars().getUsedChar(0), 0);
    EXPECT_EQ(chars().getUsedChar(1), 12);
    chars().unusedChar(chars().getDataIdx(12));
    EXPECT_EQ(chars().getUsedChar(1), CharMgr::SLOT_EMPTY);

    // The same entry never sits in both slots.
    chars().setUsedChar(1, 0);
    EXPECT_EQ(chars().getUsedChar(0), CharMgr::SLOT_EMPTY);
    EXPECT_EQ(chars().getUsedChar(1), 0);
}

TEST_F(CharMgrTest, DescriptionsInBothLanguages) {
    // Entries 0, 9, 12 and 20 are at level 3, entry 23 at level 1 and the others at 0. Entries at
    // level 0, such as 2 and 10, still get a figure in their text.
    chars().parseLevel("300000000300300000003001");
    struct Case {
        const char* lang;
        int idx;
        std::string text;
    };
    const Case cases[] = {
        {"en", 0, "Add time fruit. (+0.5Sec)\n\nHigher level, make more fruit."},
        {"en", 2, "Add time fruit. (+1.5Sec)\n\nHigher level, make more fruit."},
        {"en", 9, "Increase maxmum game time. (+6Sec)"},
        {"en", 10, "Increase maxmum game time. (+8Sec)"},
        {"en", 12, "Increase combo time. (+16%)"},
        {"en", 20, "In Fever Mode, you can get more score. (+80%)"},
        {"en", 23, "The final score will increase. (+50%)"},
        {"ko", 8,
         "추가 점수를 주는 과일이 나옵니다. (+300점)\n\n레벨이 높을수록 더 많은 "
         "과일이 나옵니다."},
        {"ko", 15, "경험치를 더 많이 받을 수 있습니다. (+20%)"},
    };
    for (const Case& c : cases) {
        Main::LANG = c.lang;
        EXPECT_EQ(chars().getDesc(c.idx), c.text) << c.lang << " " << c.idx;
    }
    // Index 24 is one past the last entry and gives an empty text.
    EXPECT_EQ(chars().getDesc(24), "");
}

}  // namespace
}  // namespace tolka
