#include "game/manager/MailMgr.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/Main.h"
#include "runtime/storage/Storage.h"
#include "tests/game/support/GameRuntime.h"

namespace tolka {
namespace {

using nlohmann::json;

class MailMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _dir = _runtime.dataDir();
        MailMgr::getInstance().reset();
    }
    void TearDown() override {
        MailMgr::getInstance().reset();
        std::filesystem::remove_all(_dir);
    }
    static json mails(std::initializer_list<int> numbers) {
        json list = json::array();
        for (int n : numbers) {
            list.push_back({{"seqnum", n},
                            {"s_custno", "000000002"},
                            {"nick", "Kim"},
                            {"type", "BE"},
                            {"data", 1}});
        }
        return list;
    }
    static std::optional<int> seen() {
        return Main::runtime().storage().readInt(MailMgr::MAIL_READ_FILE);
    }

    test::GameRuntime _runtime;
    std::filesystem::path _dir;
};

TEST_F(MailMgrTest, TheNewMarkComesWithANewerFirstMail) {
    MailMgr& box = MailMgr::getInstance();
    // No file yet: the first list with mails is new.
    box.init(mails({12, 9}));
    EXPECT_TRUE(box.newFlag());
    EXPECT_EQ(box.getNum(), 2);
    EXPECT_EQ(box.getData(0).s_nick, "Kim");
    EXPECT_EQ(box.getData(5).seqnum, 0);  // outside the list: an empty mail
    box.readNew();
    EXPECT_FALSE(box.newFlag());
    EXPECT_EQ(seen(), 12);

    // The same first mail as the file: no mark; reading again writes nothing.
    Main::runtime().storage().writeInt(MailMgr::MAIL_READ_FILE, 12);
    box.init(mails({12, 9}));
    EXPECT_FALSE(box.newFlag());
    Main::runtime().storage().writeInt(MailMgr::MAIL_READ_FILE, 3);
    box.readNew();
    EXPECT_EQ(seen(), 3);

    // An empty list leaves the mark off and does not read the file.
    Main::runtime().storage().writeBytes(MailMgr::MAIL_READ_FILE, "x");  // truncated: counts as 0
    box.init(json::array());
    EXPECT_FALSE(box.newFlag());
    box.init(mails({1}));
    EXPECT_TRUE(box.newFlag());
}

TEST_F(MailMgrTest, CollectedMailsLeaveTheList) {
    MailMgr& box = MailMgr::getInstance();
    box.init(mails({7, 5, 5}));
    box.removeMail(5);
    ASSERT_EQ(box.getNum(), 2);
    EXPECT_EQ(box.getData(1).seqnum, 5);
    box.removeMail(99);
    EXPECT_EQ(box.getNum(), 2);
}

}  // namespace
}  // namespace tolka
