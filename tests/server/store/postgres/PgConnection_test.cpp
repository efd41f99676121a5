#include "server/store/postgres/PgConnection.h"

#include <gtest/gtest.h>

#include "tests/server/support/TestStores.h"

namespace tolka::server::test {
namespace {

class PgConnectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why = TestStore::pgUnavailable();
        if (!why.empty()) GTEST_SKIP() << "PostgreSQL unavailable: " << why;
        store_ = std::make_unique<TestStore>("postgresql");
        connection_ = store_->connect();
        db().script("CREATE TABLE deferred_probe (k TEXT PRIMARY KEY)");
    }
    PgConnection& db() { return static_cast<PgConnection&>(*connection_); }
    int64_t rows() { return db().query("SELECT COUNT(*) FROM deferred_probe")[0].i64(0); }
    // The COMMIT fails on a duplicate key a deferred statement sent with it; rolled back after.
    void expectCommitRefusesADuplicate() {
        try {
            db().script("COMMIT");
            ADD_FAILURE() << "the duplicate was committed";
        } catch (const SqlError& error) {
            EXPECT_EQ(error.kind(), SqlError::Kind::Unique);
        }
        db().script("ROLLBACK");
    }

    std::unique_ptr<TestStore> store_;
    std::unique_ptr<SqlConnection> connection_;
};

// Deferred statements run before the statement they travel with, in order: a transaction
// begun that way holds a query's, a script's and a copy's rows until its rollback.
TEST_F(PgConnectionTest, DeferredStatementsRunBeforeTheNextOne) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        db().defer("BEGIN");
        db().defer("SAVEPOINT probe");
        if (way == 0) db().query("INSERT INTO deferred_probe (k) VALUES (?)", {std::string("q")});
        if (way == 1) db().script("INSERT INTO deferred_probe (k) VALUES ('s')");
        if (way == 2) db().insertRows("deferred_probe", {"k"}, {{std::string("c")}});
        EXPECT_EQ(rows(), 1) << way;
        db().script("ROLLBACK");
        EXPECT_EQ(rows(), 0) << way;
    }
}

// A deferred statement that fails is the error of the statement it travelled with, which did
// not run; the connection stays usable.
TEST_F(PgConnectionTest, ADeferredFailureIsTheNextStatementsError) {
    db().defer("RELEASE SAVEPOINT nowhere");
    EXPECT_THROW(db().query("INSERT INTO deferred_probe (k) VALUES (?)", {std::string("x")}),
                 SqlError);
    EXPECT_FALSE(db().broken());
    EXPECT_EQ(rows(), 0);
    db().defer("BEGIN");
    db().query("INSERT INTO deferred_probe (k) VALUES (?)", {std::string("y")});
    db().defer("INSERT INTO deferred_probe (k) VALUES ('y')");  // a duplicate key
    expectCommitRefusesADuplicate();
    EXPECT_EQ(rows(), 0);
}

// Inside a transaction a write waits for the next statement whose rows are read (or the
// commit) and travels with it; given up before then, it never reaches the database.
TEST_F(PgConnectionTest, CommandsInATransactionTravelWithTheNextRead) {
    const std::string insert = "INSERT INTO deferred_probe (k) VALUES (?)";
    db().script("BEGIN");
    db().command(insert, {std::string("dropped")});
    db().discardDeferred();
    EXPECT_EQ(rows(), 0);
    db().command(insert, {std::string("a")});
    db().command(insert, {std::string("b")});
    EXPECT_EQ(rows(), 2);
    db().command(insert, {std::string("a")});  // a duplicate key: the commit's error
    expectCommitRefusesADuplicate();
    EXPECT_FALSE(db().broken());
    EXPECT_EQ(rows(), 0);
    // Outside a transaction a command runs at once.
    db().command(insert, {std::string("now")});
    EXPECT_EQ(rows(), 1);
}

// A waiting write keeps its prepared statement even when more texts come meanwhile than the
// connection keeps: the statement is let go only after the write was sent.
TEST_F(PgConnectionTest, AWaitingCommandKeepsItsStatement) {
    db().defer("BEGIN");
    db().command("INSERT INTO deferred_probe (k) VALUES (?)", {std::string("first")});
    const std::size_t texts = kStatementCacheSize + 20;
    for (std::size_t i = 0; i < texts; ++i)
        db().command("INSERT INTO deferred_probe (k) VALUES ('t" + std::to_string(i) + "' || ?)",
                     {std::string("")});
    db().script("COMMIT");
    EXPECT_EQ(rows(), static_cast<int64_t>(texts) + 1);
    EXPECT_LE(db().preparedStatements(), kStatementCacheSize);
}

// A read ended without waiting for its COMMIT leaves the connection out of the transaction for
// whatever comes next: a write outside it succeeds (it would fail inside a read-only one).
TEST_F(PgConnectionTest, AReadCommittedUnansweredEndsItsTransaction) {
    for (int round = 0; round < 3; ++round) {
        db().defer("BEGIN READ ONLY");
        EXPECT_EQ(rows(), round);
        db().commitUnanswered();
        db().command("INSERT INTO deferred_probe (k) VALUES (?)", {std::to_string(round)});
    }
    db().defer("BEGIN READ ONLY");  // a read that ran nothing sent nothing
    db().commitUnanswered();
    db().script("INSERT INTO deferred_probe (k) VALUES ('last')");
    EXPECT_EQ(rows(), 4);
    EXPECT_FALSE(db().broken());
}

}  // namespace
}  // namespace tolka::server::test
