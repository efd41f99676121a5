// What the server client puts into its requests, read from the envelope it sends.
#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/manager/CharMgr.h"
#include "game/manager/EvtMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/ui/TopInter.h"
#include "rules/Strawberries.h"
#include "tests/game/support/GameFixture.h"
#include "tests/rules/StrawberryCases.h"

namespace tolka {
namespace {

using nlohmann::json;

// Each test calls a client method and then reads the request out of envelope(), so none of them
// needs a reply.
class ConnectMgrRequestsTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The request times are counted from the server's clock, so fixing it at NOW lets the
        // tests expect exact sums.
        EvtMgr::getInstance().setSvrTime(NOW);
    }
    void TearDown() override {
        // DEVICE_ID is static and outlives the test, so an id set here would otherwise reach the
        // next one.
        Main::DEVICE_ID.clear();
        GameFixture::TearDown();
    }
    static ConnectMgr& connect() { return ConnectMgr::getInstance(); }
    static MyDataMgr& data() { return MyDataMgr::getInstance(); }
    // This refers to the live envelope, which the next request changes. Copy a field that has to
    // be compared later, as firstId is below.
    static const json& value() { return connect().envelope()["value"]; }
    // Sets the strawberry stock the top bar counts.
    static void berries(int plus, int missing) {
        data().setBerryPlus(plus);
        // The record keeps the moment the regular stock is full, not a count: 3 missing puts it 3
        // periods ahead of NOW. A moment already past means a full stock.
        data().setBerryFullTime(missing > 0 ? NOW + missing * rules::Strawberries::PERIOD
                                            : NOW - 10);
    }

    static constexpr int NOW = 1800000000;
};

TEST_F(ConnectMgrRequestsTest, AStartSpendsTheBonusFirstAndWaitsOnTheRegularStock) {
    struct Case {
        const char* what;
        int plus, missing;
        int fullTime, sentPlus;
    };
    // With a bonus in hand a start sends plus -1 and leaves the regular stock alone. Without one,
    // full_time moves 360 s on: from 3 missing, 1080 + 360 = 1440 s after NOW. A full time in the
    // past (NOW - 10) counts as NOW before anything is added.
    const Case cases[] = {
        {"12 strawberries, 2 of them bonus", 2, 0, NOW, -1},
        {"exactly 10: the clock starts", 0, 0, NOW + 360, 0},
        {"7: it waits 360 s more", 0, 3, NOW + 3 * 360 + 360, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        berries(c.plus, c.missing);
        data().setNowGameMode(MyDataMgr::MODE_MISSION);
        connect().startGame(1700);
        EXPECT_EQ(connect().envelope()["info"]["flag"], "start");
        EXPECT_EQ(value()["full_time"], c.fullTime);
        EXPECT_EQ(value()["plus"], c.sentPlus);
        EXPECT_EQ(value()["play_type"], MyDataMgr::MODE_MISSION);
        EXPECT_EQ(value()["item_price"], 1700);
    }
}

// The same records the server's tests charge a start by.
TEST_F(ConnectMgrRequestsTest, TheBarAndTheStartRequestCountAsTheServerCharges) {
    TopInter& bar = *game().topInter();
    bar.drawScreen();
    for (const test::StrawberryCase& c : test::STRAWBERRY_CASES) {
        SCOPED_TRACE(c.what);
        data().setBerryPlus(static_cast<int>(c.plus));
        data().setBerryFullTime(static_cast<int>(NOW + c.toFull));
        // Called by hand, so the bar recounts for each record without waiting for its timer.
        bar.berryTimerHandler();
        EXPECT_EQ(bar.getBerryNum(), c.count);
        EXPECT_EQ(data().isStart(NOW), c.count > 0);
        // Without strawberries no start is sent, and the envelope would still show the previous
        // case.
        if (c.count == 0) continue;
        connect().startGame(0);
        EXPECT_EQ(value()["full_time"], NOW + c.toFullAfterStart);
        // The request carries the change in the bonus while the records hold totals, hence the
        // difference.
        EXPECT_EQ(value()["plus"], c.plusAfterStart - c.plus);
    }
}

TEST_F(ConnectMgrRequestsTest, AStrawberryPackageFillsTheStockAndTheRestIsBonus) {
    // Of the 10 bought, 6 fill the regular stock, which makes it full at NOW, and the other 4
    // become bonus.
    berries(0, 6);  // 4 left
    connect().buyBerry(1, 10);
    EXPECT_EQ(value()["value"], "B1");
    EXPECT_EQ(value()["full_time"], NOW);
    EXPECT_EQ(value()["plus"], 4);
    berries(3, 0);  // 13
    connect().buyBerry(6, 900);
    // With the stock already full the whole package is bonus. The 3 held are not added, since plus
    // is a change.
    EXPECT_EQ(value()["plus"], 900);
}

TEST_F(ConnectMgrRequestsTest, ADrawOfATopLevelCharacterChangesNothing) {
    CharMgr::getInstance().parseLevel("500000000000000000000000");
    connect().buyChar(CharDraw{-1, 0, 0, ""});
    EXPECT_EQ(connect().envelope()["info"]["flag"], "buychar");
    // Comparing the whole object also catches a field left over from another request.
    EXPECT_EQ(value(), (json{{"flag", 0}, {"act", -1}, {"char", 0}, {"clv", ""}}));
}

TEST_F(ConnectMgrRequestsTest, SavesCarryTheirModesFieldsAndAQuestClearOnce) {
    data().setLevel(4);
    data().setExp(180);
    data().setNowGameMode(MyDataMgr::MODE_MISSION);
    data().setNowGameStage(3);
    // The arguments arrive as dayscore, gold and the level-up; the level and exp come from the
    // record.
    connect().save(1500, -250, true);
    EXPECT_EQ(value()["stage"], "stage3");
    EXPECT_EQ(value()["nowstage"], 3);
    EXPECT_EQ(value()["fulltime"], NOW);  // a level-up fills the strawberries
    EXPECT_EQ(value()["gold"], -250);
    EXPECT_EQ(value()["dayscore"], 1500);
    EXPECT_EQ(value()["level"], 4);
    EXPECT_EQ(value()["exp"], 180);
    const std::string firstId = value()["rid"];
    EXPECT_GE(firstId.size(), 16u);

    data().setNowGameMode(MyDataMgr::MODE_TIMEATTACK);
    // The flag makes the next save carry the quest and its time, and that save clears it. The
    // stage is still 3 from above, hence "t3".
    data().setQuestClearFlag(true);
    connect().save(0, 100, false);
    EXPECT_EQ(value()["qtype"], "t3");
    EXPECT_EQ(value()["ctime"], NOW);
    EXPECT_FALSE(value().contains("fulltime"));
    EXPECT_FALSE(value().contains("stage"));
    EXPECT_NE(value()["rid"], firstId);
    EXPECT_FALSE(data().getQuestClearFlag());
    EXPECT_EQ(data().getQuestData("t3"), NOW);
    // The next game's save does not repeat it.
    connect().save(0, 0, false);
    // The rid differs with each save, so it is read back into the expected object; everything else
    // must match exactly.
    EXPECT_EQ(
        value(),
        (json{{"rid", value()["rid"]}, {"level", 4}, {"exp", 180}, {"gold", 0}, {"dayscore", 0}}));
}

TEST_F(ConnectMgrRequestsTest, ADeviceWithoutAnIdLogsInWithOneOfItsOwn) {
    // An empty id and "0" both count as having none.
    for (const char* given : {"", "0"}) {
        SCOPED_TRACE(given);
        connect().reset();
        Main::DEVICE_ID = given;
        connect().setNewNick("nick");
        const std::string id = value()["id"];
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // check.
        ASSERT_EQ(id.rfind("none", 0), 0u) << id;
        EXPECT_GT(id.size(), 4u);
        EXPECT_LE(id.size(), 4u + 16u);
        EXPECT_EQ(id.find_first_not_of("0123456789", 4), std::string::npos);
        EXPECT_EQ(connect().envelope()["info"]["ucode"], "");
        // Before a login ucode is sent empty, but token is left out altogether.
        EXPECT_FALSE(connect().envelope()["info"].contains("token"));
        // The account's creation uses the same id for the rest of the run.
        connect().initUser();
        EXPECT_EQ(value()["id"], id);
    }
}

}  // namespace
}  // namespace tolka
