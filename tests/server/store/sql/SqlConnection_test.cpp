#include "server/store/sql/SqlConnection.h"

#include <gtest/gtest.h>

#include "server/store/postgres/PgConnection.h"
#include "server/store/sqlite/SqliteConnection.h"
#include "tests/server/support/StoreParam.h"

namespace tolka::server::test {
namespace {

class SqlConnectionTest : public StoreParam {
  protected:
    std::unique_ptr<SqlConnection> connect() {
        const std::string& url = testStore().url();
        if (GetParam() == "sqlite") return std::make_unique<SqliteConnection>(url.substr(7));
        return std::make_unique<PgConnection>(url);
    }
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
    EXPECT_FALSE(db->query("SELECT note FROM bulk_probe WHERE n = ?", {int64_t{7}})[0].cells[0]);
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

INSTANTIATE_ON_BOTH_STORES(SqlConnectionTest);

}  // namespace
}  // namespace tolka::server::test
