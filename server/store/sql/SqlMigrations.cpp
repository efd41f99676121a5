/*
 * Brings a database up to the newest schema by running numbered scripts in order. A script's
 * number is its position in steps() plus one; schema_version gains a row for each script run, and
 * the highest number there tells where the next migration resumes. migrate takes the dialect's
 * lock, reads the version, refuses a database newer than this code and then runs what is left. It
 * neither begins nor commits a transaction, so that is up to the caller.
 */
#include "server/store/sql/SqlMigrations.h"

#include <stdexcept>
#include <vector>

namespace tolka::server {
namespace {

// "{serial}" stands for the dialect's auto-numbered key.
const std::vector<std::string>& steps() {
    // The position is the version, so the order is fixed once a database has run these. A script
    // already recorded is not run again: editing, moving or removing it would leave existing
    // databases different from new ones. A schema change is therefore a new script at the end.
    // With these three, a database at version 1 runs the second and third.
    static const std::vector<std::string> all = {
        R"sql(
CREATE TABLE accounts (
    id {serial},
    device_id TEXT NOT NULL UNIQUE,
    nick TEXT NOT NULL,
    mobile TEXT NOT NULL DEFAULT '',
    token_hash TEXT NOT NULL DEFAULT '',
    level INTEGER NOT NULL,
    exp BIGINT NOT NULL,
    gold BIGINT NOT NULL CHECK (gold >= 0),
    ruby BIGINT NOT NULL CHECK (ruby >= 0),
    berry_full_time BIGINT NOT NULL,
    berry_plus BIGINT NOT NULL CHECK (berry_plus >= 0),
    slot0 INTEGER NOT NULL,
    slot1 INTEGER NOT NULL,
    char_level TEXT NOT NULL,
    items TEXT NOT NULL,
    berry_accept TEXT NOT NULL,
    attend_streak INTEGER NOT NULL,
    attend_day INTEGER NOT NULL,
    play_type INTEGER NOT NULL,
    created_at BIGINT NOT NULL
);
CREATE INDEX accounts_mobile ON accounts (mobile);
CREATE TABLE ledger (
    id {serial},
    account_id BIGINT NOT NULL,
    currency TEXT NOT NULL,
    amount BIGINT NOT NULL,
    balance BIGINT NOT NULL,
    reason TEXT NOT NULL,
    request TEXT NOT NULL,
    logged_at BIGINT NOT NULL
);
CREATE INDEX ledger_account ON ledger (account_id, id);
CREATE TABLE best_scores (
    board TEXT NOT NULL,
    account_id BIGINT NOT NULL,
    score BIGINT NOT NULL,
    PRIMARY KEY (board, account_id)
);
CREATE INDEX best_scores_rank ON best_scores (board, score DESC, account_id);
CREATE INDEX best_scores_account ON best_scores (account_id);
CREATE TABLE score_counts (
    board TEXT NOT NULL,
    tier INTEGER NOT NULL,
    bucket BIGINT NOT NULL,
    cnt BIGINT NOT NULL,
    PRIMARY KEY (board, tier, bucket)
);
CREATE TABLE quests (
    account_id BIGINT NOT NULL,
    qtype TEXT NOT NULL,
    play_date BIGINT NOT NULL,
    PRIMARY KEY (account_id, qtype)
);
CREATE TABLE mails (
    seq {serial},
    receiver_id BIGINT NOT NULL,
    sender_custno TEXT NOT NULL,
    sender_nick TEXT NOT NULL,
    type TEXT NOT NULL,
    amount BIGINT NOT NULL,
    sent_at BIGINT NOT NULL
);
CREATE INDEX mails_receiver ON mails (receiver_id, seq);
CREATE INDEX mails_sent ON mails (sent_at);
CREATE TABLE gifts (
    sender_id BIGINT NOT NULL,
    day INTEGER NOT NULL,
    receiver_id BIGINT NOT NULL,
    PRIMARY KEY (sender_id, day, receiver_id)
);
CREATE TABLE friends (
    account_id BIGINT NOT NULL,
    friend_id BIGINT NOT NULL,
    PRIMARY KEY (account_id, friend_id)
);
CREATE TABLE invite_rewards (
    account_id BIGINT NOT NULL,
    friends INTEGER NOT NULL,
    PRIMARY KEY (account_id, friends)
);
CREATE TABLE saves (
    account_id BIGINT NOT NULL,
    rid TEXT NOT NULL,
    reply TEXT NOT NULL,
    saved_at BIGINT NOT NULL,
    PRIMARY KEY (account_id, rid)
);
CREATE TABLE events (
    id {serial},
    type TEXT NOT NULL,
    sdate BIGINT NOT NULL,
    edate BIGINT NOT NULL,
    desc_ko TEXT NOT NULL,
    desc_en TEXT NOT NULL,
    banner_k TEXT NOT NULL,
    banner_e TEXT NOT NULL,
    data TEXT NOT NULL
);
CREATE TABLE options (
    name TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
CREATE TABLE push_registrations (
    app TEXT NOT NULL,
    reg_id TEXT NOT NULL,
    lang TEXT NOT NULL,
    active INTEGER NOT NULL,
    updated_at BIGINT NOT NULL,
    PRIMARY KEY (app, reg_id)
);
CREATE TABLE clicks (
    id {serial},
    gid TEXT NOT NULL,
    click_type TEXT NOT NULL,
    remote_address TEXT NOT NULL,
    clicked_at BIGINT NOT NULL
);
CREATE INDEX clicks_gid ON clicks (gid);
)sql",
        // One row that the health check writes to find out whether writes succeed.
        R"sql(
CREATE TABLE store_probe (
    id INTEGER PRIMARY KEY,
    checked_at BIGINT NOT NULL
);
)sql",
        // Offerwall completions, one row per transaction of the offerwall.
        R"sql(
CREATE TABLE offer_credits (
    transaction_id TEXT PRIMARY KEY,
    service TEXT NOT NULL,
    account_id BIGINT NOT NULL,
    offer TEXT NOT NULL,
    ruby BIGINT NOT NULL,
    credited_at BIGINT NOT NULL
);
CREATE INDEX offer_credits_account ON offer_credits (account_id);
)sql",
    };
    return all;
}

// Replaces every token, and returns a script without one unchanged. The search resumes where the
// replacement begins, so serialKey must not contain the token itself, or the loop would not end.
std::string expand(std::string sql, const SqlDialect& dialect) {
    const std::string token = "{serial}";
    for (auto at = sql.find(token); at != std::string::npos; at = sql.find(token, at))
        sql.replace(at, token.size(), dialect.serialKey);
    return sql;
}

}  // namespace

int SqlMigrations::newestVersion() {
    return static_cast<int>(steps().size());
}

int SqlMigrations::currentVersion(SqlConnection& connection) {
    // Created on demand, so that the query below also works on a database that has no tables yet.
    connection.script("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    auto rows = connection.query("SELECT MAX(version) FROM schema_version");
    // MAX over an empty table gives one row holding NULL, which i64 reads as 0: the version of a
    // database on which no script has run.
    return rows.empty() ? 0 : static_cast<int>(rows[0].i64(0));
}

int SqlMigrations::migrate(SqlConnection& connection, const SqlDialect& dialect) {
    // The lock must come before the version is read. A second process waits here until the first
    // one's transaction ends, then reads the version that one committed and finds nothing left to
    // run. Reading first would let both run the same CREATE TABLE.
    if (!dialect.migrationLock.empty()) connection.query(dialect.migrationLock);
    int version = currentVersion(connection);
    // An older server must not write into tables whose meaning a newer one has changed.
    if (version > newestVersion())
        throw std::runtime_error("the database has schema version " + std::to_string(version) +
                                 " but this server knows only up to " +
                                 std::to_string(newestVersion()) + ": run a newer tolka-server");
    // Does nothing when the database is already at the newest version.
    for (int next = version + 1; next <= newestVersion(); ++next) {
        // Version numbers start at 1 and the vector at 0, so version 2 is steps()[1].
        connection.script(expand(steps()[next - 1], dialect));
        // Recorded straight after its script. Inside one transaction both are kept or undone
        // together, so the recorded version matches the tables.
        connection.query("INSERT INTO schema_version (version) VALUES (?)", {int64_t{next}});
        version = next;
    }
    return version;
}

}  // namespace tolka::server
