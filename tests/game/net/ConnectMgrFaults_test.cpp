#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "game/Main.h"
#include "game/manager/CharMgr.h"
#include "game/manager/MailData.h"
#include "game/manager/MyDataMgr.h"
#include "game/net/ConnectMgr.h"
#include "tests/game/support/MisbehavingServer.h"
#include "tests/game/support/ServerFixture.h"

namespace tolka {
namespace {

using Mode = test::MisbehavingServer::Mode;

// A logged-in player whose server breaks: every request fails without crashing the game and
// without a value of the record changing; once the real server is back, the player goes on.
class ConnectMgrFaultsTest : public test::ServerFixture {
  protected:
    static ConnectMgr& connect() { return ConnectMgr::getInstance(); }
    struct Record {
        int gold, ruby, level, exp, plus, fullTime;
        std::string chars;
        bool operator==(const Record&) const = default;
    };
    static Record record() {
        const MyDataMgr& d = MyDataMgr::getInstance();
        return {d.gold(),
                d.ruby(),
                d.level(),
                d.exp(),
                d.berryPlus(),
                d.berryFullTime(),
                CharMgr::getInstance().getSaveStr()};
    }
    // Everything the lobby and the play screen send, each waited out.
    void sendEverything(Mode mode) {
        MailData mail;
        mail.seqnum = 1;
        mail.type = "AGD";
        mail.data = 500;
        CharDraw draw;
        draw.act = 1;
        draw.idx = 1;
        draw.clv = "110000000000000000000000";
        const std::array<std::function<void()>, 10> actions = {
            [] { connect().load(); },          [] { connect().save(5000, 300, false); },
            [] { connect().startGame(0); },    [] { connect().connCharge("gold", 1); },
            [] { connect().buyBerry(1, 10); }, [&] { connect().buyChar(draw); },
            [&] { connect().getMail(mail); },  [] { connect().getEvtData(); },
            [] { connect().getMailList(); },   [] { connect().getRankData("week", 0, 20); },
        };
        for (std::size_t i = 0; i < actions.size(); ++i) {
            actions[i]();
            if (mode == Mode::Late) {
                // The client gives up after 12 s; the answer that comes after must change nothing.
                advance(13);
                bad.release();
            } else if (!settlesSoon()) {
                // An answer the client cannot use may count as no answer: the time-out ends it.
                advance(13);
            }
            ASSERT_TRUE(idle()) << "request " << i << " still under way";
            for (int k = 0; k < 20; ++k) Main::runtime().poll();
            EXPECT_EQ(record(), before) << "request " << i;
        }
    }

    // Whether the request ends within a second of real time, replies delivered meanwhile.
    static bool settlesSoon() {
        for (int i = 0; i < 500 && connect().busy(); ++i) {
            Main::runtime().poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return !connect().busy();
    }

    test::MisbehavingServer bad;
    Record before{};
};

TEST_F(ConnectMgrFaultsTest, ABrokenServerChangesNothingAndTheGameGoesOn) {
    firstLogin("steady");
    before = record();
    for (Mode mode : {Mode::Close, Mode::NotHttp, Mode::NotJson, Mode::WrongShape, Mode::Late}) {
        SCOPED_TRACE(static_cast<int>(mode));
        bad.setMode(mode);
        connect().setHosts(bad.url(), bad.url());
        sendEverything(mode);
    }
    EXPECT_GE(bad.requests(), 40);

    // The real server again: the record is its own, and a purchase goes through.
    connect().setHosts(server->url(), server->url());
    connect().load();
    ASSERT_TRUE(idle());
    EXPECT_EQ(record(), before);
    connect().connCharge("gold", 1);
    ASSERT_TRUE(idle());
    EXPECT_EQ(MyDataMgr::getInstance().ruby(), before.ruby - 10);
    EXPECT_EQ(MyDataMgr::getInstance().gold(), before.gold + 5000);
}

}  // namespace
}  // namespace tolka
