/*
 * Runs admin commands against a test store and checks the exit code, what was written to the store
 * and the printed JSON. Each command passes through the option parser, and its output is captured
 * in strings. Exit code 0 is success, 1 means the named event or player was not found, and 2 means
 * the input was refused.
 */
#include "server/app/AdminCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "server/store/Store.h"
#include "server/util/CustomerNumber.h"
#include "tests/server/support/StoreParam.h"

namespace tolka::server::test {
namespace {

class AdminCommandTest : public StoreParam {
  protected:
    // The database and data directory are those of the store the tests read, so a command's effect
    // can be checked right after it. Output and error text are joined, so the result parses as
    // JSON only if no error text was printed.
    int admin(std::vector<std::string> words, std::string* output = nullptr) {
        std::vector<std::string> args{"admin", "--db", testStore().url(), "--data",
                                      testStore().dir().string()};
        args.insert(args.end(), words.begin(), words.end());
        std::ostringstream out, err;
        int rc = AdminCommand::run(ServerOptions::parse(args), out, err);
        if (output) *output = out.str() + err.str();
        return rc;
    }
    // The ledger row needs the id that insertAccount returns, so the account goes in first. Its
    // request id rid-1 is what the ledger command is checked for later.
    int64_t addPlayer() {
        int64_t id = 0;
        store().write([&](StoreTx& tx) {
            Account a;
            a.deviceId = "d";
            a.nick = "kim";
            a.charLevel = "100000000000000000000000";
            id = tx.insertAccount(a);
            tx.addLedger({id, Currency::Gold, 50, 50, "save", "rid-1", 1});
        });
        return id;
    }
};

TEST_P(AdminCommandTest, NoticesEventsVersionAndHouseAds) {
    EXPECT_EQ(admin({"notice", "add", "--ko", "점검", "--en", "Maintenance", "--days", "1"}), 0);
    EXPECT_EQ(admin({"event", "add", "--type", "rubyCharge", "--from", "10", "--until", "20"}), 0);
    // The notice was added first but is listed second, so the list does not follow the order of
    // adding. A failed ASSERT_EQ leaves only this lambda, not the whole test.
    store().read([](StoreTx& tx) {
        auto events = tx.allEvents();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[1].type, "notice");
        EXPECT_EQ(events[1].descEn, "Maintenance");
        EXPECT_EQ(events[1].edate - events[1].sdate, 86400);
    });
    EXPECT_EQ(admin({"event", "remove", "1"}), 0);
    EXPECT_EQ(admin({"event", "remove", "1"}), 1);
    EXPECT_EQ(admin({"version", "1.3"}), 0);

    auto file = testStore().dir() / "ads.json";
    std::ofstream(file)
        << R"([{"code":"M0001","url":"market://details?id=x","img":"a.png","title":"A","title_e":"A","score":3}])";
    EXPECT_EQ(admin({"housead", "set", file.string()}), 0);
    store().read([](StoreTx& tx) {
        EXPECT_EQ(tx.option("version"), "1.3");
        EXPECT_NE(tx.option("housead_list")->find("M0001"), std::string::npos);
    });
    // Opening the file again empties it, and the temporary stream closes at the end of the
    // statement, before the command reads the file. An object is valid JSON but not a list of ads.
    std::ofstream(file) << "{}";
    EXPECT_EQ(admin({"housead", "set", file.string()}), 2);
}

TEST_P(AdminCommandTest, GiftsRecordAndLedger) {
    int64_t id = addPlayer();
    std::string custno = CustomerNumber::format(id);
    EXPECT_EQ(admin({"gift", custno, "ARB", "5"}), 0);
    EXPECT_EQ(admin({"gift-all", "AGD", "100"}), 0);
    EXPECT_EQ(admin({"gift", custno, "XYZ", "5"}), 2);
    EXPECT_EQ(admin({"gift", "999999999", "ARB", "5"}), 1);
    // Amounts no balance can take would leave a mail nobody can collect.
    for (const char* amount : {"9223372036854775807", "2000000001", "-1"})
        EXPECT_EQ(admin({"gift", custno, "AGD", amount}), 2) << amount;
    EXPECT_EQ(admin({"gift-all", "BE", "9223372036854775807"}), 2);
    // Only the two accepted gifts left a mail, newest first; the refused ones wrote nothing.
    store().read([&](StoreTx& tx) {
        auto mails = tx.mails(id, 0, 10);
        ASSERT_EQ(mails.size(), 2u);
        EXPECT_EQ(mails[0].type, "AGD");
        EXPECT_EQ(mails[1].amount, 5);
        EXPECT_EQ(mails[1].senderNick, "운영자");
    });
    std::string out;
    EXPECT_EQ(admin({"player", custno}, &out), 0);
    auto record = nlohmann::json::parse(out);
    EXPECT_EQ(record["nick"], "kim");
    EXPECT_EQ(record["mails"], 2);
    EXPECT_FALSE(record.contains("token_hash"));
    EXPECT_EQ(admin({"ledger", custno}, &out), 0);
    EXPECT_EQ(nlohmann::json::parse(out)[0]["request"], "rid-1");
    EXPECT_EQ(admin({"bogus"}, &out), 2);
}

INSTANTIATE_ON_BOTH_STORES(AdminCommandTest);

}  // namespace
}  // namespace tolka::server::test
