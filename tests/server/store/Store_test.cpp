/*
 * Exercises the store's transactions on both databases: rank counts, bulk loading, reopening,
 * rollback, queued writes and records kept once. The parameterized tests take their store from the
 * StoreParam fixture; where they write in one transaction and read in the next, they judge
 * committed data. The OpenStore tests at the end open databases by address and check which ones
 * are refused and how.
 */
#include "server/store/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <random>

#include "server/store/sql/SqlMigrations.h"
#include "tests/server/support/StoreParam.h"
#include "tests/server/support/TestStores.h"

namespace tolka::server::test {
namespace {

class StoreTest : public StoreParam {};

// The rank counts against a plain count of the scores above, over scores that fall into every
// tier of the counts, moving up and down.
TEST_P(StoreTest, CountAboveMatchesAPlainCount) {
    // The fixed seed repeats the same draws on every run with the same library, so a failure can
    // be reproduced.
    std::mt19937 random(7);
    std::map<int64_t, int64_t> scores;
    // 400 writes over 120 accounts overwrite many scores, which is what makes them move up and
    // down.
    std::uniform_int_distribution<int> account(1, 120);
    std::uniform_int_distribution<int64_t> value(0, 300000);
    store().write([&](StoreTx& tx) {
        for (int i = 0; i < 400; ++i) {
            int64_t id = account(random);
            // Every fifth score is cut to 0..299, so 80 of the 400 crowd around the low probes.
            int64_t score = i % 5 == 0 ? value(random) % 300 : value(random);  // many close ones
            tx.setBestScore("w1", id, score);
            // The map keeps the latest score, not the highest, so setBestScore must replace a
            // better score with a worse one.
            scores[id] = score;
        }
    });
    auto plain = [&scores](int64_t score) {
        int64_t above = 0;
        // Strictly above: an equal score does not count, so players who tie get the same number.
        for (const auto& [id, s] : scores) above += s > score;
        return above;
    };
    store().read([&](StoreTx& tx) {
        // The pairs 255/256 and 65535/65536 lie on either side of powers of two, 300000 is the
        // highest score that can be drawn, and 999999 has nothing above it.
        std::vector<int64_t> probes{0, 1, 255, 256, 65535, 65536, 300000, 999999};
        for (const auto& [id, s] : scores) probes.push_back(s);
        for (int64_t probe : probes) EXPECT_EQ(tx.countAbove("w1", probe), plain(probe)) << probe;
        EXPECT_EQ(tx.countAbove("other", 0), 0);
        auto top = tx.topScores("w1", 0, 5);
        ASSERT_EQ(top.size(), 5u);
        for (std::size_t i = 1; i < top.size(); ++i) EXPECT_GE(top[i - 1].score, top[i].score);
    });
    // Removing an account's scores takes them out of the counts.
    int64_t someone = scores.begin()->first;
    store().write([&](StoreTx& tx) { tx.removeScores(someone); });
    // plain holds scores by reference, so this erase also changes the counts expected below.
    scores.erase(someone);
    store().read([&](StoreTx& tx) {
        for (const auto& [id, s] : scores) EXPECT_EQ(tx.countAbove("w1", s), plain(s));
    });
}

TEST_P(StoreTest, BulkInsertFillsScoresAndCounts) {
    std::vector<ScoreEntry> rows;
    // 7919 shares no factor with 100000, so the 2000 scores all differ while wrapping out of
    // order: row 12 gets 95028, row 13 gets 2947.
    for (int64_t i = 1; i <= 2000; ++i) rows.push_back({i, (i * 7919) % 100000});
    store().bulkInsertScores(weekBoard(20261223), rows);
    store().read([&](StoreTx& tx) {
        // No score is negative, so -1 counts every row.
        EXPECT_EQ(tx.countAbove(weekBoard(20261223), -1), 2000);
        int64_t above = 0;
        for (const auto& row : rows) above += row.score > 50000;
        EXPECT_EQ(tx.countAbove(weekBoard(20261223), 50000), above);
        int64_t best = 0;
        for (const auto& row : rows) best = std::max(best, row.score);
        EXPECT_EQ(tx.topScores(weekBoard(20261223), 0, 1).at(0).score, best);
        EXPECT_EQ(*tx.bestScore(weekBoard(20261223), 3), (3 * 7919) % 100000);
    });
}

TEST_P(StoreTest, SchemaIsAtTheNewestVersionAndReopeningKeepsData) {
    EXPECT_EQ(store().schemaVersion(), SqlMigrations::newestVersion());
    store().write([](StoreTx& tx) { tx.setOption("version", "2.0"); });
    // A second store on the same database while the first is still open; opening it must neither
    // change the version nor lose the option.
    auto again = testStore().openAgain();
    EXPECT_EQ(again->schemaVersion(), SqlMigrations::newestVersion());
    again->read([](StoreTx& tx) { EXPECT_EQ(tx.option("version"), "2.0"); });
}

TEST_P(StoreTest, AFailedTransactionLeavesNothingBehind) {
    // The body's own exception has to come out of write() unchanged, whereas the database's
    // refusal further down arrives as a StoreError.
    EXPECT_THROW(store().write([](StoreTx& tx) {
        tx.setOption("half", "done");
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    store().read([](StoreTx& tx) { EXPECT_FALSE(tx.option("half")); });
    // A balance below zero is refused by the database itself.
    int64_t id = 0;
    store().write([&](StoreTx& tx) {
        Account a;
        a.deviceId = "d";
        a.charLevel = "100000000000000000000000";
        id = tx.insertAccount(a);
    });
    EXPECT_THROW(store().write([&](StoreTx& tx) {
        auto a = tx.lockAccount(id);
        a->gold = -1;
        tx.updateAccount(*a);
    }),
                 StoreError);
}

// Writes queued without waiting, from two instances at once: each is answered once, after its
// commit (a reader already sees it); one that fails undoes only its own changes; two that race
// for one device's account both end well with one account, the loser having run again.
TEST_P(StoreTest, WritesAnsweredLaterAreCommittedAloneOrTogether) {
    auto other = testStore().openAgain();
    constexpr int kWrites = 60;
    std::mutex mutex;
    std::condition_variable allIn;
    int answered = 0;
    std::vector<int> outcome(kWrites, -1);  // 0 committed and seen, 1 failed, 2 committed unseen
    // Numbers in threes: 3 has its own device and fails, 4 and 5 both ask for later-4. As 4 and 5
    // differ in parity, the two racers go through different instances.
    auto device = [](int i) { return "later-" + std::to_string(i % 3 == 2 ? i - 1 : i); };
    for (int i = 0; i < kWrites; ++i) {
        Store& target = i % 2 ? *other : store();
        // The work can run after this round of the loop is over, and more than once, so it takes i
        // and device by value.
        target.writeLater(
            [i, device](StoreTx& tx) {
                // This lets the loser of a race succeed: run again, it finds the winner's account
                // and has nothing left to do.
                if (tx.accountByDevice(device(i))) return;
                Account account;
                account.deviceId = device(i);
                tx.insertAccount(account);
                // Thrown after the insert, so that there is a change to undo.
                if (i % 3 == 0) throw std::runtime_error("refused after its insert");
            },
            [&, i](std::exception_ptr error) {
                bool seen = false;
                // Read through store() even when the other instance wrote, and before taking the
                // mutex, so a slow read does not hold up the other answers.
                if (!error) store().read([&](StoreTx& tx) { seen = tx.accountByDevice(device(i)).has_value(); });
                std::lock_guard lock(mutex);
                outcome[i] = error ? 1 : seen ? 0 : 2;
                ++answered;
                // Notified under the lock, so the test cannot go on and destroy allIn while this
                // call is still running.
                allIn.notify_one();
            });
    }
    {
        // The callbacks use this function's locals by reference, so it must not return before the
        // last answer.
        std::unique_lock lock(mutex);
        allIn.wait(lock, [&] { return answered == kWrites; });
    }
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(outcome[i], i % 3 == 0 ? 1 : 0) << i;
        store().read([&](StoreTx& tx) {
            // Only the middle number of each three leaves an account under its own name: the first
            // was rolled back and the third used its neighbour's.
            EXPECT_EQ(tx.accountByDevice("later-" + std::to_string(i)).has_value(), i % 3 == 1) << i;
        });
    }
}

TEST_P(StoreTest, GiftsAndInvitationRewardsAreRecordedOnce) {
    store().write([](StoreTx& tx) {
        EXPECT_TRUE(tx.recordGift(1, 2, 20261223));
        EXPECT_FALSE(tx.recordGift(1, 2, 20261223));
        // The day is part of what makes a gift unique, so the same pair may give again the next
        // day; the invitation reward below takes no day and stays claimed.
        EXPECT_TRUE(tx.recordGift(1, 2, 20261224));
        EXPECT_TRUE(tx.claimInviteReward(1, 5));
        EXPECT_FALSE(tx.claimInviteReward(1, 5));
        EXPECT_EQ(tx.giftReceivers(1, 20261223), std::vector<int64_t>{2});
    });
}

TEST_P(StoreTest, PushRegistrationsAndClicksAreKept) {
    store().write([](StoreTx& tx) {
        tx.savePushRegistration({"Tolka", "reg-1", "ko", true, 10});
        // The same app and id again replaces the registration, while the two clicks below both
        // count despite sharing code and address.
        tx.savePushRegistration({"Tolka", "reg-1", "en", false, 20});
        tx.addClick({"M0001", "banner", "127.0.0.1", 5});
        tx.addClick({"M0001", "icon", "127.0.0.1", 6});
    });
    store().read([](StoreTx& tx) {
        auto reg = tx.pushRegistration("Tolka", "reg-1");
        ASSERT_TRUE(reg);
        EXPECT_EQ(reg->lang, "en");
        EXPECT_FALSE(reg->active);
        EXPECT_EQ(tx.clickCount("M0001"), 2);
    });
}

INSTANTIATE_ON_BOTH_STORES(StoreTest);

TEST(OpenStore, RefusesADatabaseNewerThanItsSchema) {
    TestStore fresh("sqlite");
    const std::string url = fresh.url();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(url.substr(std::string("sqlite:").size()).c_str(), &db), SQLITE_OK);
    // Written past the store with plain SQLite, one version above the newest known. The insert
    // needs the schema_version table, so fresh must have set up its schema by now.
    const std::string bump = "INSERT INTO schema_version (version) VALUES (" +
                             std::to_string(SqlMigrations::newestVersion() + 1) + ")";
    ASSERT_EQ(sqlite3_exec(db, bump.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_ANY_THROW(fresh.openAgain());
}

TEST(OpenStore, RefusesUnknownAddresses) {
    EXPECT_THROW(openStore("mysql://x"), StoreError);
    EXPECT_THROW(openStore("sqlite:"), StoreError);
    // This case needs no PostgreSQL on the machine: a failed connection must also surface as a
    // StoreError.
    EXPECT_THROW(openStore("postgresql://nobody@127.0.0.1:1/none"), StoreError);
}

// An operator reading the error learns which file could not be opened.
TEST(OpenStore, ASqliteFileThatCannotBeOpenedIsNamed) {
    // SQLite creates a missing file but not a missing folder, so this open fails whatever rights
    // the test runs with.
    const std::string path = "/nonexistent-tolka-dir/tolka.db";
    try {
        openStore("sqlite:" + path);
        ADD_FAILURE() << "opened a file in a folder that does not exist";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace tolka::server::test
