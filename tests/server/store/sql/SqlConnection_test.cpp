#include "server/store/sql/SqlConnection.h"

#include <gtest/gtest.h>

#include "server/store/sql/SqlDialect.h"
#include "tests/server/support/StoreParam.h"

namespace tolka::server::test {
namespace {

class SqlConnectionTest : public StoreParam {
  protected:
    std::unique_ptr<SqlConnection> connect() { return testStore().connect(); }
};

// Bulk rows keep every character, NULLs and numbers, through either driver's path.
TEST_P(SqlConnectionTest, InsertRowsKeepsTextExactly) {
    auto db = connect();
    db->script("CREATE TABLE bulk_probe (name TEXT, note TEXT, n BIGINT)");
    std::vector<std::vector<SqlValue>> rows;
    const std::string tricky = "tab\there\nnew line\\back\rreturn 'quote' ?mark 한글";
    for (int64_t i = 0; i < 1200; ++i)
        rows.push_back({std::string("row") + std::to_string(i),
                        i == 7 ? SqlValue(nullptr) : SqlValue(tricky), i});
    db->insertRows("bulk_probe", {"name", "note", "n"}, rows);
    auto found = db->query("SELECT note, n FROM bulk_probe WHERE name = ?", {std::string("row5")});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].str(0), tricky);
    EXPECT_EQ(found[0].i64(1), 5);
    EXPECT_TRUE(db->query("SELECT note FROM bulk_probe WHERE n = ?", {int64_t{7}})[0].isNull(0));
    EXPECT_EQ(db->query("SELECT COUNT(*) FROM bulk_probe")[0].i64(0), 1200);
}

TEST_P(SqlConnectionTest, ErrorsSayWhetherARepeatMayHelp) {
    auto db = connect();
    db->script("CREATE TABLE unique_probe (k TEXT PRIMARY KEY)");
    db->query("INSERT INTO unique_probe (k) VALUES (?)", {std::string("a")});
    try {
        db->query("INSERT INTO unique_probe (k) VALUES (?)", {std::string("a")});
        FAIL() << "a duplicate key was accepted";
    } catch (const SqlError& error) {
        EXPECT_EQ(error.kind(), SqlError::Kind::Unique);
    }
    EXPECT_THROW(db->query("SELECT nonsense FROM nowhere"), SqlError);
}

// Every distinct text is a prepared statement; a connection keeps only the most recent ones,
// so a client that makes the server run ever new texts cannot grow it without bound.
TEST_P(SqlConnectionTest, KeepsABoundedNumberOfPreparedStatements) {
    auto db = connect();
    const std::size_t texts = kStatementCacheSize * 2 + 10;
    for (std::size_t i = 0; i < texts; ++i) {
        auto rows = db->query("SELECT " + std::to_string(i) + " + ?", {int64_t{1}});
        ASSERT_EQ(rows.at(0).i64(0), static_cast<int64_t>(i) + 1);
        ASSERT_LE(db->preparedStatements(), kStatementCacheSize);
    }
    // The first text was released long ago and is prepared again when it comes back.
    EXPECT_EQ(db->query("SELECT 0 + ?", {int64_t{1}}).at(0).i64(0), 1);
    if (GetParam() == "postgresql") {
        // The server side lets go of them too.
        auto held = db->query("SELECT COUNT(*) FROM pg_prepared_statements").at(0).i64(0);
        EXPECT_LE(held, static_cast<int64_t>(kStatementCacheSize) + 1);
    }
}

// SQLite hands integers over as integers, PostgreSQL as text: both read the same.
TEST_P(SqlConnectionTest, CellsReadAsIntegersOrText) {
    auto db = connect();
    auto row = db->query("SELECT CAST(? AS BIGINT), CAST(? AS TEXT), NULL",
                         {int64_t{-9007199254740993}, std::string("42")})
                   .at(0);
    EXPECT_EQ(row.i64(0), -9007199254740993);
    EXPECT_EQ(row.str(0), "-9007199254740993");
    EXPECT_EQ(row.i64(1), 42);
    EXPECT_EQ(row.str(1), "42");
    EXPECT_TRUE(row.isNull(2));
    EXPECT_EQ(row.i64(2), 0);
    EXPECT_EQ(row.str(2), "");
    EXPECT_THROW(db->query("SELECT 'x1'").at(0).i64(0), StoreError);
}

// The key a new row was given, and whether a write that may do nothing changed a row, read
// the same from either driver (SQLite asks the connection, PostgreSQL uses RETURNING).
TEST_P(SqlConnectionTest, InsertsGiveTheirKeyAndWritesSayWhetherTheyChangedARow) {
    auto db = connect();
    const auto& serial = GetParam() == "sqlite" ? SqlDialect::sqlite() : SqlDialect::postgresql();
    db->script("CREATE TABLE keyed_probe (id " + serial.serialKey + ", name TEXT UNIQUE)");
    const std::string insert = "INSERT INTO keyed_probe (name) VALUES (?)";
    const int64_t first = db->insertGivingKey(insert, {std::string("a")}, "id");
    const int64_t second = db->insertGivingKey(insert, {std::string("b")}, "id");
    EXPECT_GT(second, first);
    EXPECT_EQ(db->query("SELECT name FROM keyed_probe WHERE id = ?", {second}).at(0).str(0), "b");

    const std::string once = insert + " ON CONFLICT DO NOTHING";
    EXPECT_TRUE(db->changesRow(once, {std::string("c")}));
    EXPECT_FALSE(db->changesRow(once, {std::string("c")}));
    // A write that finds nothing after one that changed rows still says nothing changed.
    EXPECT_TRUE(db->changesRow("DELETE FROM keyed_probe WHERE id = ?", {first}));
    EXPECT_FALSE(db->changesRow("DELETE FROM keyed_probe WHERE id = ?", {first}));
}

INSTANTIATE_ON_BOTH_STORES(SqlConnectionTest);

}  // namespace
}  // namespace tolka::server::test
