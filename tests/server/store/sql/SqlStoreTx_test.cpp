#include "server/store/sql/SqlStoreTx.h"

#include <gtest/gtest.h>

#include "tests/server/support/StoreParam.h"

namespace tolka::server::test {
namespace {

// The store's queries on a bare connection inside one transaction, where the test can see
// how many statements the connection keeps and how many rows it wrote.
class SqlStoreTxTest : public StoreParam {
  protected:
    void SetUp() override {
        StoreParam::SetUp();
        if (IsSkipped()) return;
        db = testStore().connect();
        db->script("BEGIN");
        const auto& dialect =
            GetParam() == "sqlite" ? SqlDialect::sqlite() : SqlDialect::postgresql();
        tx = std::make_unique<SqlStoreTx>(*db, dialect, true);
    }
    void TearDown() override {
        if (db) db->script("ROLLBACK");
    }
    // Rows inserted, updated or deleted so far by this transaction.
    int64_t rowsWritten() {
        if (GetParam() == "sqlite") return db->query("SELECT total_changes()").at(0).i64(0);
        return db
            ->query(
                "SELECT COALESCE(SUM(n_tup_ins + n_tup_upd + n_tup_del), 0) "
                "FROM pg_stat_xact_user_tables")
            .at(0)
            .i64(0);
    }
    int64_t addAccount(const std::string& device, const std::string& mobile) {
        Account a;
        a.deviceId = device;
        a.nick = device;
        a.mobile = mobile;
        a.charLevel = "100000000000000000000000";
        return tx->insertAccount(a);
    }

    std::unique_ptr<SqlConnection> db;
    std::unique_ptr<SqlStoreTx> tx;
};

// A contact list of any length is one statement, so lists of every length from 1 to a few
// hundred leave the connection with a handful of statements, not one per length.
TEST_P(SqlStoreTxTest, ListsOfAnyLengthUseOneStatement) {
    std::vector<int64_t> ids;
    for (int i = 0; i < 40; ++i)
        ids.push_back(addAccount("d" + std::to_string(i), "01000000" + std::to_string(10 + i)));
    const int64_t odd = addAccount("odd", "01'\"\\,]x");  // quotes and JSON's own characters
    for (int64_t id : ids) tx->setBestScore("w1", id, id * 10);
    tx->setBestScore(stageBoard(3), ids[2], 77);
    const std::size_t before = db->preparedStatements();

    for (int length = 1; length <= 300; ++length) {
        std::vector<std::string> mobiles;
        std::vector<int64_t> wanted;
        for (int i = 0; i < length; ++i) {
            // Every other number belongs to a player, the rest to nobody.
            mobiles.push_back("01000000" + std::to_string(10 + i / 2 + (i % 2 ? 5000 : 0)));
            if (i % 2 == 0 && i / 2 < 40) wanted.push_back(ids[i / 2]);
        }
        std::sort(wanted.begin(), wanted.end());
        wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
        std::vector<int64_t> found;
        for (const auto& a : tx->accountsByMobile(mobiles)) found.push_back(a.id);
        ASSERT_EQ(found, wanted) << length;
        ASSERT_EQ(tx->accountsById(wanted).size(), wanted.size());
        ASSERT_EQ(tx->scoresOf("w1", wanted).size(), wanted.size());
        ASSERT_EQ(tx->stageScores(wanted).size(), wanted.size());
    }
    // One statement per list query, and the stage scores' own for a single account.
    EXPECT_LE(db->preparedStatements(), before + 5);
    EXPECT_EQ(tx->accountsByMobile({"01'\"\\,]x"}).at(0).id, odd);
    EXPECT_EQ(tx->stageScores({ids[2]})[ids[2]][3], 77);
}

TEST_P(SqlStoreTxTest, FriendsAndAccountsWriteOnlyWhatChanged) {
    const int64_t me = addAccount("me", "");
    tx->replaceFriends(me, {2, 3, 4, 3});
    int64_t written = rowsWritten();
    tx->replaceFriends(me, {4, 3, 2});
    EXPECT_EQ(rowsWritten(), written) << "the same friends again";
    tx->replaceFriends(me, {3, 4, 5});
    EXPECT_EQ(rowsWritten(), written + 2) << "one friend gone, one come";
    EXPECT_FALSE(tx->isFriend(me, 2));
    EXPECT_TRUE(tx->isFriend(me, 5));
    tx->replaceFriends(me, {});
    EXPECT_FALSE(tx->isFriend(me, 3));

    Account before = *tx->lockAccount(me);
    written = rowsWritten();
    tx->updateAccount(before, before);
    EXPECT_EQ(rowsWritten(), written) << "an unchanged account";
    Account after = before;
    after.gold = 1234;
    after.items[7] = 3;
    after.nick = "renamed";
    tx->updateAccount(after, before);
    EXPECT_EQ(rowsWritten(), written + 1);
    Account stored = *tx->lockAccount(me);
    EXPECT_EQ(stored.gold, 1234);
    EXPECT_EQ(stored.items[7], 3);
    EXPECT_EQ(stored.nick, "renamed");
    EXPECT_EQ(stored.deviceId, "me");
}

INSTANTIATE_ON_BOTH_STORES(SqlStoreTxTest);

}  // namespace
}  // namespace tolka::server::test
