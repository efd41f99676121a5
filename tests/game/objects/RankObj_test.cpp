/*
 * Checks what a ranking line shows for the player and for listed players. A call to init without a
 * RankData makes an own line that takes its score from MyDataMgr, while a call with one fills the
 * line from that row. The same RankObj is initialised again and again, so the tests also show that
 * state from an earlier row, such as a medal or a button, does not linger.
 */
#include "game/objects/RankObj.h"

#include <gtest/gtest.h>

#include "game/manager/MyDataMgr.h"
#include "game/objects/NumObj.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "tests/game/support/GameFixture.h"

namespace tolka {
namespace {

using RankObjTest = test::GameFixture;

// Builds a row whose nick derives from custno, so a test can predict the name shown. The defaults
// suit tests that do not look at the strawberry state or the avatar.
RankData row(const std::string& custno, int score, const std::string& yn = "Y", int avatar = -1) {
    RankData data;
    data.custno = custno;
    data.nick = "n" + custno;
    data.score = score;
    data.level = 7;
    data.avatar = avatar;
    data.berryYN = yn;
    return data;
}

TEST_F(RankObjTest, TheOwnLineShowsItsRankOnTheDisplayThatFits) {
    // The own line is given no row, so its score must be in MyDataMgr before init.
    MyDataMgr::getInstance().setMySuvScore(4321);
    RankObj line("http://127.0.0.1:1");
    struct Case {
        int rank, shown, digits;
    };
    // Ranks up to 999 use the three-digit display and ranks from 1000 the five-digit one, which is
    // capped: 250000 shows 99999.
    for (const Case& c : {Case{3, 3, 3}, Case{999, 999, 3}, Case{1000, 1000, 5},
                          Case{12345, 12345, 5}, Case{99999, 99999, 5}, Case{250000, 99999, 5}}) {
        line.init(RankObj::KIND_TOTAL, c.rank);
        EXPECT_TRUE(line.ownLine());
        EXPECT_EQ(line.shownRank(), c.shown) << c.rank;
        EXPECT_EQ(line.rankDigits(), c.digits) << c.rank;
        EXPECT_EQ(line.medal(), -1) << c.rank;  // no medal on the own line
        EXPECT_TRUE(line.bigScore());
        EXPECT_EQ(line.shownScore(), 4321);
        EXPECT_EQ(line.background()->currentFrame(), 1);
        EXPECT_FALSE(line.berryBtn()->visible());
        EXPECT_EQ(line.getData(), nullptr);
        EXPECT_FALSE(line.unranked());
    }
    // Not ranked yet: the line shows, with a dash for the rank.
    line.initOwnLine(RankObj::KIND_TOTAL, 0);
    EXPECT_TRUE(line.visible());
    EXPECT_TRUE(line.unranked());
    EXPECT_EQ(line.shownScore(), 4321);
}

TEST_F(RankObjTest, ListedRowsShowMedalsCharactersAndTheirStrawberryState) {
    RankObj r("http://127.0.0.1:1");
    const RankData first = row("100000123", 900, "Y", 0);
    r.init(RankObj::KIND_TOTAL, 1, &first);
    EXPECT_EQ(r.medal(), 0);
    EXPECT_EQ(r.nameTxt()->getText(), "n100000123");
    EXPECT_EQ(r.shownScore(), 900);
    EXPECT_FALSE(r.bigScore());
    EXPECT_FALSE(r.berryBtn()->visible());
    EXPECT_EQ(r.background()->currentFrame(), 0);
    // The folder 123 matches the last three digits of custno 100000123.
    EXPECT_EQ(r.pictureUrl(),
              "http://127.0.0.1:1/fileupload/android/Tolka/profile/123/100000123.profile_img");
    // Same row, lower rank: the medal from rank 1 has to go and the number 4 takes over.
    r.init(RankObj::KIND_TOTAL, 4, &first);
    EXPECT_EQ(r.medal(), -1);
    EXPECT_EQ(r.shownRank(), 4);

    struct Case {
        const char* yn;
        int frame;
    };
    // berryYN picks the button's frame. The button shows on friend rows, while the total ranking
    // above hides it even for "Y".
    for (const Case& c : {Case{"Y", RankObj::BERRY_SEND}, Case{"T", RankObj::BERRY_SENT},
                          Case{"N", RankObj::BERRY_REFUSED}}) {
        const RankData friendRow = row("100000777", 50, c.yn);
        r.init(RankObj::KIND_FRIEND, 2, &friendRow);
        EXPECT_TRUE(r.berryBtn()->visible());
        EXPECT_EQ(r.berryBtn()->currentFrame(), c.frame) << c.yn;
    }
    // With neither rank nor row a friend line hides itself and drops the previous row, unlike
    // initOwnLine, which stays visible at rank 0.
    r.init(RankObj::KIND_FRIEND);
    EXPECT_FALSE(r.visible());
    EXPECT_EQ(r.getData(), nullptr);
}

}  // namespace
}  // namespace tolka
