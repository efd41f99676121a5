/*
 * Turns the store's operations into SQL on one connection, inside a transaction that SqlStore
 * opens and ends around it. Values are bound as parameters; only fixed text and the dialect's
 * fragments are joined into statements. Best scores feed two derived things that each score write
 * here must keep in step: the counts per tier and bucket in score_counts, which countAbove sums,
 * and the cached top pages, which reachPages() reports as touched so that SqlStore can call
 * pages_.changed() after the commit. lastBest_ holds the latest score lookup and is replaced or
 * reset by whatever changes scores. Rows are read by column position, so column lists and their
 * readers must change together.
 */
#include "server/store/sql/SqlStoreTx.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include "server/store/sql/ScoreCounts.h"
#include "server/util/JsonWriter.h"

namespace tolka::server {
namespace {

// The order is a contract: readAccount takes these by index, and accountValues lists the same
// columns without the id. accountsFrom also selects them from a join with a list, so each name
// must stay unambiguous next to that list's item column.
const char* kAccountColumns =
    "id, device_id, nick, mobile, token_hash, level, exp, gold, ruby, berry_full_time, "
    "berry_plus, slot0, slot1, char_level, items, berry_accept, attend_streak, attend_day, "
    "play_type, created_at";

// A list parameter: the values as one JSON array.
template <typename Value>
std::string jsonArray(const std::vector<Value>& values) {
    // One parameter whatever the length, so the SQL text does not grow with the list.
    JsonWriter array;
    array.beginArray();
    for (const auto& value : values) array.value(value);
    return array.endArray().release();
}

// For example, 3 gives "?,?,?" and 0 gives an empty string.
std::string placeholders(std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += i ? ",?" : "?";
    return out;
}

// Always eight numbers with commas between them, such as "1,0,5,0,0,0,0,0"; parseItems reads them
// back.
std::string itemsText(const std::array<int, 8>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + std::to_string(items[i]);
    return out;
}

// Accepts imperfect text: a field that is missing, empty or not a number leaves its 0, and fields
// past the eighth are ignored. "3,,7" gives 3, 0, 7 and five zeros.
std::array<int, 8> parseItems(std::string_view text) {
    std::array<int, 8> items{};
    for (std::size_t i = 0; i < items.size() && !text.empty(); ++i) {
        const auto comma = text.find(',');
        // Without a further comma, find returns npos, the largest size_t, so the minimum is the
        // rest of the text. from_chars leaves the item untouched when it fails.
        std::from_chars(text.data(), text.data() + std::min(comma, text.size()), items[i]);
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
    }
    return items;
}

// The indexes are positions in kAccountColumns; a column put in the middle there shifts every
// index after it here.
Account readAccount(const SqlCursor& r) {
    Account a;
    a.id = r.i64(0);
    a.deviceId = r.str(1);
    a.nick = r.str(2);
    a.mobile = r.str(3);
    a.tokenHash = r.str(4);
    a.level = static_cast<int>(r.i64(5));
    a.exp = r.i64(6);
    a.gold = r.i64(7);
    a.ruby = r.i64(8);
    a.berryFullTime = r.i64(9);
    a.berryPlus = r.i64(10);
    a.slot0 = static_cast<int>(r.i64(11));
    a.slot1 = static_cast<int>(r.i64(12));
    a.charLevel = r.str(13);
    a.items = parseItems(r.text(14));
    a.berryAccept = r.str(15);
    a.attendStreak = static_cast<int>(r.i64(16));
    a.attendDay = static_cast<int>(r.i64(17));
    a.playType = static_cast<int>(r.i64(18));
    a.createdAt = r.i64(19);
    return a;
}

// Values for the insert and for the full update, in the column order both statements spell out.
// The id is left out: the insert gets it from the database, and the update appends it for its
// WHERE.
std::vector<SqlValue> accountValues(const Account& a) {
    return {a.deviceId,
            a.nick,
            a.mobile,
            a.tokenHash,
            int64_t{a.level},
            a.exp,
            a.gold,
            a.ruby,
            a.berryFullTime,
            a.berryPlus,
            int64_t{a.slot0},
            int64_t{a.slot1},
            a.charLevel,
            itemsText(a.items),
            a.berryAccept,
            int64_t{a.attendStreak},
            int64_t{a.attendDay},
            int64_t{a.playType},
            a.createdAt};
}

// Reads back the names that addLedger stores. Any other text becomes Gold, so a new currency needs
// its own branch here or its entries would read as gold.
Currency currencyFrom(const std::string& name) {
    if (name == "ruby") return Currency::Ruby;
    if (name == "berry") return Currency::Berry;
    return Currency::Gold;
}

// Filled by position from kMailColumns, so the order of Mail's fields matters as well.
Mail readMail(const SqlCursor& r) {
    return Mail{r.i64(0), r.i64(1), r.str(2), r.str(3), r.str(4), r.i64(5), r.i64(6)};
}

// Serves both as a SELECT list and as the RETURNING list of takeMail, so readMail fits either.
const char* kMailColumns = "seq, receiver_id, sender_custno, sender_nick, type, amount, sent_at";
// eventsWhere reads these by position into EventRecord.
const char* kEventColumns = "id, type, sdate, edate, desc_ko, desc_en, banner_k, banner_e, data";

}  // namespace

// Accounts

std::optional<Account> SqlStoreTx::lockAccount(int64_t id) {
    // The dialect's forUpdate text is added only in a write transaction; a read transaction runs
    // the plain SELECT. For an unknown id the callback does not run and the result stays empty.
    std::optional<Account> found;
    db_.each(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE id = ?" +
                 (writable_ ? dialect_.forUpdate : ""),
             {id}, [&found](const SqlCursor& row) { found = readAccount(row); });
    return found;
}

// Does not add the forUpdate text, even in a write transaction; lockAccount is the one that does.
// Should several rows match, the lowest id is returned, because accountsFrom sorts by id.
std::optional<Account> SqlStoreTx::accountByDevice(const std::string& deviceId) {
    auto found = accountsFrom("accounts WHERE device_id = ?", {deviceId});
    if (found.empty()) return std::nullopt;
    return found[0];
}

int64_t SqlStoreTx::insertAccount(const Account& account) {
    // Built once, on the first call. The 19 must equal both the number of columns named here and
    // the number of values from accountValues.
    static const std::string insert =
        "INSERT INTO accounts (device_id, nick, mobile, token_hash, level, exp, gold, ruby, "
        "berry_full_time, berry_plus, slot0, slot1, char_level, items, berry_accept, "
        "attend_streak, attend_day, play_type, created_at) VALUES (" +
        placeholders(19) + ")";
    // account.id is not used: the key comes from the database and is returned.
    return db_.insertGivingKey(insert, accountValues(account), "id");
}

// Writes every column, changed or not. With no earlier state to compare, any account shown on a
// cached page counts as touching the pages; the overload that takes the earlier state is more
// exact.
void SqlStoreTx::updateAccount(const Account& account) {
    if (pages_.cache && pages_.cache->shows(account.id)) reachPages();
    auto values = accountValues(account);
    // The last placeholder is the one in WHERE id = ?.
    values.push_back(account.id);
    db_.command(
        "UPDATE accounts SET device_id = ?, nick = ?, mobile = ?, token_hash = ?, level = ?, "
        "exp = ?, gold = ?, ruby = ?, berry_full_time = ?, berry_plus = ?, slot0 = ?, "
        "slot1 = ?, char_level = ?, items = ?, berry_accept = ?, attend_streak = ?, "
        "attend_day = ?, play_type = ?, created_at = ? WHERE id = ?",
        values);
}

// Writes only the columns that differ between the two states. The earlier state must be what the
// row holds now, since a column equal in both is left alone whatever the database has. If only
// gold went from 100 to 150, the statement is "UPDATE accounts SET gold = ? WHERE id = ?" with 150
// and the id.
void SqlStoreTx::updateAccount(const Account& account, const Account& before) {
    std::string sql;
    std::vector<SqlValue> changed;
    // The first column opens the statement and later ones follow a comma. Text and value are added
    // together, so the placeholders and the parameters stay in the same order.
    auto set = [&](const char* column, SqlValue value) {
        sql += sql.empty() ? "UPDATE accounts SET " : ", ";
        sql += column;
        sql += " = ?";
        changed.push_back(std::move(value));
    };
    auto text = [&](const char* column, const std::string& now, const std::string& was) {
        if (now != was) set(column, now);
    };
    auto number = [&](const char* column, int64_t now, int64_t was) {
        if (now != was) set(column, now);
    };
    text("device_id", account.deviceId, before.deviceId);
    text("nick", account.nick, before.nick);
    text("mobile", account.mobile, before.mobile);
    text("token_hash", account.tokenHash, before.tokenHash);
    number("level", account.level, before.level);
    number("exp", account.exp, before.exp);
    number("gold", account.gold, before.gold);
    number("ruby", account.ruby, before.ruby);
    number("berry_full_time", account.berryFullTime, before.berryFullTime);
    number("berry_plus", account.berryPlus, before.berryPlus);
    number("slot0", account.slot0, before.slot0);
    number("slot1", account.slot1, before.slot1);
    text("char_level", account.charLevel, before.charLevel);
    if (account.items != before.items) set("items", itemsText(account.items));
    text("berry_accept", account.berryAccept, before.berryAccept);
    number("attend_streak", account.attendStreak, before.attendStreak);
    number("attend_day", account.attendDay, before.attendDay);
    number("play_type", account.playType, before.playType);
    number("created_at", account.createdAt, before.createdAt);
    // With no difference there is no UPDATE text to put the WHERE after.
    if (changed.empty()) return;
    // These are the account fields that topScores selects. A field added to that query must be
    // added here too, or cached pages would go on showing its old value; a change of gold alone
    // leaves the pages valid.
    const bool shownChanged = account.nick != before.nick || account.level != before.level ||
                              account.slot0 != before.slot0 || account.mobile != before.mobile ||
                              account.berryAccept != before.berryAccept;
    if (shownChanged && pages_.cache && pages_.cache->shows(account.id)) reachPages();
    changed.push_back(account.id);
    db_.command(sql + " WHERE id = ?", changed);
}

// The source is everything after FROM, with its join or WHERE, and goes into the SQL as it is. It
// must be fixed text, with outside values passed in params.
std::vector<Account> SqlStoreTx::accountsFrom(const std::string& source,
                                              const std::vector<SqlValue>& params) {
    std::vector<Account> out;
    db_.each(std::string("SELECT ") + kAccountColumns + " FROM " + source, params,
             [&out](const SqlCursor& row) { out.push_back(readAccount(row)); });
    // Ordered here: an ORDER BY would sort through a temporary table of the database's.
    std::sort(out.begin(), out.end(),
              [](const Account& a, const Account& b) { return a.id < b.id; });
    return out;
}

// The accounts of a list are the list joined with them, each value once: an IN over the list
// would have SQLite build a temporary index of it on every run.
std::vector<Account> SqlStoreTx::accountsByMobile(const std::vector<std::string>& wanted) {
    // A value given twice would make the join return its accounts twice. unique drops only
    // neighbouring equals, hence the sort: b, a, b becomes a, b.
    std::vector<std::string> mobiles = wanted;
    std::sort(mobiles.begin(), mobiles.end());
    mobiles.erase(std::unique(mobiles.begin(), mobiles.end()), mobiles.end());
    if (mobiles.empty()) return {};
    return accountsFrom(
        "(" + dialect_.textList + ") AS list JOIN accounts ON accounts.mobile = list.item",
        {jsonArray(mobiles)});
}

// The result is ordered by id, not as asked, and unknown ids are simply absent, so it cannot be
// matched to the input by index.
std::vector<Account> SqlStoreTx::accountsById(const std::vector<int64_t>& wanted) {
    std::vector<int64_t> ids = wanted;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    if (ids.empty()) return {};
    return accountsFrom(
        "(" + dialect_.integerList + ") AS list JOIN accounts ON accounts.id = list.item",
        {jsonArray(ids)});
}

std::vector<int64_t> SqlStoreTx::allAccountIds() {
    std::vector<int64_t> ids;
    for (const auto& row : db_.query("SELECT id FROM accounts ORDER BY id"))
        ids.push_back(row.i64(0));
    return ids;
}

// Ledger

void SqlStoreTx::addLedger(const LedgerEntry& e) {
    // The currency is stored by name, which currencyFrom turns back; the entry's change goes into
    // the amount column.
    db_.command(
        "INSERT INTO ledger (account_id, currency, amount, balance, reason, request, logged_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {e.accountId, std::string(currencyName(e.currency)), e.change, e.balance, e.reason,
         e.request, e.time});
}

// Newest first by id rather than by logged_at, so entries with equal times still come out in a
// fixed order.
std::vector<LedgerEntry> SqlStoreTx::ledger(int64_t accountId, int limit) {
    std::vector<LedgerEntry> out;
    for (const auto& r : db_.query(
             "SELECT account_id, currency, amount, balance, reason, request, logged_at FROM ledger "
             "WHERE account_id = ? ORDER BY id DESC LIMIT ?",
             {accountId, int64_t{limit}}))
        out.push_back(
            {r.i64(0), currencyFrom(r.str(1)), r.i64(2), r.i64(3), r.str(4), r.str(5), r.i64(6)});
    return out;
}

// Scores

std::optional<int64_t> SqlStoreTx::bestScore(const std::string& board, int64_t accountId) {
    // setBestScore asks for the old score again, often just after its caller did; this answers
    // without a second query. A lookup that found no row is remembered as well, as an empty score.
    if (lastBest_ && lastBest_->board == board && lastBest_->accountId == accountId)
        return lastBest_->score;
    std::optional<int64_t> score;
    db_.each("SELECT score FROM best_scores WHERE board = ? AND account_id = ?",
             {board, accountId}, [&score](const SqlCursor& row) { score = row.i64(0); });
    lastBest_ = KnownBest{board, accountId, score};
    return score;
}

// An empty first value means the account had no score on the board; an empty second one means its
// score is being removed.
void SqlStoreTx::applyCounts(const std::string& board, std::optional<int64_t> before,
                             std::optional<int64_t> after) {
    addCounts(board, ScoreCounts::changes(before, after));
}

void SqlStoreTx::addCounts(const std::string& board,
                           const std::vector<ScoreCounts::Change>& changes) {
    // Several rows per statement; each (tier, bucket) appears once in `changes`.
    constexpr std::size_t kBatch = 300;
    // 650 changes go out as statements of 300, 300 and 50 rows; a full batch binds 1200
    // parameters. An empty list sends nothing.
    for (std::size_t start = 0; start < changes.size(); start += kBatch) {
        std::size_t end = std::min(changes.size(), start + kBatch);
        std::string sql = "INSERT INTO score_counts (board, tier, bucket, cnt) VALUES ";
        std::vector<SqlValue> params;
        for (std::size_t i = start; i < end; ++i) {
            sql += i > start ? ",(?,?,?,?)" : "(?,?,?,?)";
            params.insert(params.end(),
                          {board, int64_t{changes[i].tier}, changes[i].bucket, changes[i].delta});
        }
        // The delta is added to the stored count, or becomes the count where the cell has no row
        // yet. A cell that falls to 0 keeps its row, which does not alter the sums in countAbove.
        db_.command(sql +
                      " ON CONFLICT (board, tier, bucket) DO UPDATE SET cnt = score_counts.cnt + "
                      "excluded.cnt",
                  params);
    }
}

// Stores the score it is given, even one lower than before; whether it is a better score is for
// the caller to decide.
void SqlStoreTx::setBestScore(const std::string& board, int64_t accountId, int64_t score) {
    // Read before the row is overwritten, because the counts need the old score to move the
    // account from its old buckets to its new ones.
    auto before = bestScore(board, accountId);
    // An empty optional equals no number, so a first score of 0 is still stored and counted.
    if (before == score) return;
    if (pages_.cache && pages_.cache->reaches(board, accountId, score)) reachPages();
    db_.command(
        "INSERT INTO best_scores (board, account_id, score) VALUES (?, ?, ?) "
        "ON CONFLICT (board, account_id) DO UPDATE SET score = excluded.score",
        {board, accountId, score});
    applyCounts(board, before, score);
    // Without this, a second setBestScore in the same transaction would take the replaced score
    // out of the counts again.
    lastBest_ = KnownBest{board, accountId, score};
}

void SqlStoreTx::removeScores(int64_t accountId) {
    // Reported without asking the cache whether the account is on a page.
    reachPages();
    lastBest_.reset();
    // The scores must be read before the DELETE: each one is needed to take the account out of
    // that board's counts.
    auto rows = db_.query(
        "SELECT board, score FROM best_scores WHERE account_id = ? ORDER BY board", {accountId});
    for (const auto& row : rows) applyCounts(row.str(0), row.i64(1), std::nullopt);
    db_.command("DELETE FROM best_scores WHERE account_id = ?", {accountId});
}

// Each id asked for gets an entry, with 0 for a stage that has no row, so the result does not tell
// a missing score from a score of 0.
std::map<int64_t, std::array<int64_t, 10>> SqlStoreTx::stageScores(
    const std::vector<int64_t>& accountIds) {
    std::map<int64_t, std::array<int64_t, 10>> out;
    if (accountIds.empty()) return out;
    // The stage boards are "s0" to "s9". Matched by pattern, not by a list of names: SQLite
    // builds a temporary index for every run of an IN list, the slowest part of the query.
    static const std::string select =
        "SELECT account_id, board, score FROM best_scores WHERE board LIKE 's_' AND account_id ";
    // One account (every start and load) is a plain key; a list is one JSON parameter.
    static const std::string one = select + "= ?";
    for (int64_t id : accountIds) out[id] = {};
    auto read = [&out](const SqlCursor& row) {
        // The pattern also matches other two-character names, such as "sx", so the second
        // character is checked before it is used as an index. A row of "s3" fills element 3.
        const auto board = row.text(1);  // "s" and the stage's digit
        if (board[1] >= '0' && board[1] <= '9') out[row.i64(0)][board[1] - '0'] = row.i64(2);
    };
    if (accountIds.size() == 1) {
        db_.each(one, {accountIds[0]}, read);
    } else {
        db_.each(select + "IN (" + dialect_.integerList + ")", {jsonArray(accountIds)}, read);
    }
    return out;
}

// Adds up score_counts instead of counting rows of best_scores. Each range from rangesAbove
// becomes one subquery, and two ranges give "SELECT (...) + (...)". The answer is right only while
// each change to best_scores also changes the counts.
int64_t SqlStoreTx::countAbove(const std::string& board, int64_t score) {
    std::string sql = "SELECT ";
    std::vector<SqlValue> params;
    auto ranges = ScoreCounts::rangesAbove(score);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const auto& range = ranges[i];
        sql += i ? " + " : "";
        // SUM over no rows is NULL, and one NULL term would make the whole sum NULL; COALESCE
        // turns it into 0. Both bucket limits are exclusive.
        sql +=
            "(SELECT COALESCE(SUM(cnt), 0) FROM score_counts WHERE board = ? AND tier = ? AND "
            "bucket > ?";
        params.insert(params.end(), {board, int64_t{range.tier}, range.above});
        // A range without this limit is open at the top.
        if (range.below) {
            sql += " AND bucket < ?";
            params.push_back(*range.below);
        }
        sql += ")";
    }
    return db_.query(sql, params).at(0).i64(0);
}

// Equal scores are ordered by account id, so neighbouring pages neither repeat nor skip a row
// within one state of the data. Offset 20 with limit 10 gives places 21 to 30. The LEFT JOIN keeps
// scores that have no account row and fills in the defaults.
std::vector<ScoreRow> SqlStoreTx::topScores(const std::string& board, int offset, int limit) {
    std::vector<ScoreRow> out;
    for (const auto& r : db_.query(
             "SELECT b.account_id, b.score, COALESCE(a.nick, ''), COALESCE(a.level, 1), "
             "COALESCE(a.slot0, -1), COALESCE(a.mobile, ''), COALESCE(a.berry_accept, 'Y') "
             "FROM best_scores b LEFT JOIN accounts a ON a.id = b.account_id WHERE b.board = ? "
             "ORDER BY b.score DESC, b.account_id LIMIT ? OFFSET ?",
             {board, int64_t{limit}, int64_t{offset}}))
        out.push_back({r.i64(0), r.i64(1), r.str(2), static_cast<int>(r.i64(3)),
                       static_cast<int>(r.i64(4)), r.str(5), r.str(6)});
    return out;
}

std::shared_ptr<const TopPage> SqlStoreTx::topPage(const std::string& board, int offset,
                                                   int limit) {
    // A write transaction sees its own uncommitted changes, which must not get into pages that
    // others read, and it must not be shown a page from before them.
    if (writable_ || !pages_.cache)
        return std::make_shared<TopPage>(topScores(board, offset, limit));
    // The generation was taken before this transaction saw the database. A page is looked up and
    // kept under it, so rows read before a change are not filed as if they were read after it.
    if (auto page = pages_.cache->find(board, offset, limit, pages_.generation)) return page;
    auto page = std::make_shared<const TopPage>(topScores(board, offset, limit));
    pages_.cache->keep(board, offset, limit, pages_.generation, page);
    return page;
}

// Accounts without a score on the board are left out, unlike in stageScores, which fills in zeros.
std::map<int64_t, int64_t> SqlStoreTx::scoresOf(const std::string& board,
                                                const std::vector<int64_t>& accountIds) {
    std::map<int64_t, int64_t> out;
    if (accountIds.empty()) return out;
    for (const auto& r : db_.query("SELECT account_id, score FROM best_scores WHERE board = ? AND "
                                   "account_id IN (" +
                                       dialect_.integerList + ")",
                                   {board, jsonArray(accountIds)}))
        out[r.i64(0)] = r.i64(1);
    return out;
}

// Counts each row as new and takes no old score out, so the accounts must not have a score on this
// board yet, and none may appear twice in the rows.
void SqlStoreTx::insertScores(const std::string& board, const std::vector<ScoreEntry>& rows) {
    reachPages();
    lastBest_.reset();
    // Keyed by tier and bucket, so that addCounts gets each cell once: 1000 rows in one bucket of
    // a tier become a single change of 1000. Each row is counted once in every tier.
    std::map<std::pair<int, int64_t>, int64_t> counts;
    std::vector<std::vector<SqlValue>> values;
    values.reserve(rows.size());
    for (const auto& row : rows) {
        values.push_back({board, row.accountId, row.score});
        for (int tier = 0; tier < ScoreCounts::kTiers; ++tier)
            ++counts[{tier, ScoreCounts::bucketOf(row.score, tier)}];
    }
    db_.insertRows("best_scores", {"board", "account_id", "score"}, values);
    std::vector<ScoreCounts::Change> changes;
    for (const auto& [key, count] : counts) changes.push_back({key.first, key.second, count});
    addCounts(board, changes);
}

// Quests

std::vector<QuestClear> SqlStoreTx::quests(int64_t accountId) {
    std::vector<QuestClear> out;
    db_.each("SELECT qtype, play_date FROM quests WHERE account_id = ? ORDER BY qtype", {accountId},
             [&out](const SqlCursor& r) { out.push_back({r.str(0), r.i64(1)}); });
    return out;
}

// Keeps one row per account and type; clearing the same quest again replaces its date, even with
// an earlier one.
void SqlStoreTx::setQuest(int64_t accountId, const QuestClear& clear) {
    db_.command(
        "INSERT INTO quests (account_id, qtype, play_date) VALUES (?, ?, ?) "
        "ON CONFLICT (account_id, qtype) DO UPDATE SET play_date = excluded.play_date",
        {accountId, clear.type, clear.time});
}

void SqlStoreTx::clearQuests(int64_t accountId) {
    db_.command("DELETE FROM quests WHERE account_id = ?", {accountId});
}

// Mail

int64_t SqlStoreTx::insertMail(const Mail& m) {
    // The seq in the argument is not used; the database's new one is returned.
    return db_.insertGivingKey(
        "INSERT INTO mails (receiver_id, sender_custno, sender_nick, type, amount, sent_at) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {m.receiverId, m.senderCustno, m.senderNick, m.type, m.amount, m.sentAt}, "seq");
}

void SqlStoreTx::insertMailForAll(const Mail& m) {
    // One statement mails every account, and the receiver in the argument is ignored. A bare
    // placeholder in a SELECT list has no column beside it to give it a type, so the casts state
    // it.
    db_.command(
        "INSERT INTO mails (receiver_id, sender_custno, sender_nick, type, amount, sent_at) "
        "SELECT id, CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS BIGINT), "
        "CAST(? AS BIGINT) FROM accounts ORDER BY id",
        {m.senderCustno, m.senderNick, m.type, m.amount, m.sentAt});
}

// Mail sent exactly at the limit is not listed, and deleteMailsBefore called with that same time
// does not delete it either.
std::vector<Mail> SqlStoreTx::mails(int64_t receiverId, int64_t sentAfter, int limit) {
    std::vector<Mail> out;
    db_.each(std::string("SELECT ") + kMailColumns +
                 " FROM mails WHERE receiver_id = ? AND sent_at > ? ORDER BY seq DESC LIMIT ?",
             {receiverId, sentAfter, int64_t{limit}},
             [&out](const SqlCursor& r) { out.push_back(readMail(r)); });
    return out;
}

// Reads and deletes in one statement, so the mail returned is the one removed. A mail already
// taken and a mail that belongs to another receiver both give an empty result.
std::optional<Mail> SqlStoreTx::takeMail(int64_t receiverId, int64_t seq) {
    std::optional<Mail> taken;
    db_.each(std::string("DELETE FROM mails WHERE seq = ? AND receiver_id = ? RETURNING ") +
                 kMailColumns,
             {seq, receiverId}, [&taken](const SqlCursor& r) { taken = readMail(r); });
    return taken;
}

void SqlStoreTx::deleteMailsBefore(int64_t receiverId, int64_t sentBefore) {
    db_.command("DELETE FROM mails WHERE receiver_id = ? AND sent_at < ?", {receiverId, sentBefore});
}

// True when the gift is new; one that conflicts with a stored row changes nothing and gives false.
bool SqlStoreTx::recordGift(int64_t senderId, int64_t receiverId, int day) {
    return db_.changesRow(
        "INSERT INTO gifts (sender_id, day, receiver_id) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
        {senderId, int64_t{day}, receiverId});
}

std::vector<int64_t> SqlStoreTx::giftReceivers(int64_t senderId, int day) {
    std::vector<int64_t> out;
    for (const auto& r : db_.query(
             "SELECT receiver_id FROM gifts WHERE sender_id = ? AND day = ? ORDER BY receiver_id",
             {senderId, int64_t{day}}))
        out.push_back(r.i64(0));
    return out;
}

void SqlStoreTx::deleteGiftsBefore(int64_t senderId, int day) {
    db_.command("DELETE FROM gifts WHERE sender_id = ? AND day < ?", {senderId, int64_t{day}});
}

// Friends and invitation rewards

void SqlStoreTx::replaceFriends(int64_t accountId, const std::vector<int64_t>& friendIds) {
    // Only the differences are written. With 1, 2, 3 stored and 2, 3, 4 wanted, 1 is deleted and 4
    // inserted. The sets supply the sorted order that set_difference requires and drop duplicates.
    // Only this account's own list changes, not those of its friends.
    std::set<int64_t> wanted(friendIds.begin(), friendIds.end());
    std::set<int64_t> current;
    for (const auto& row :
         db_.query("SELECT friend_id FROM friends WHERE account_id = ?", {accountId}))
        current.insert(row.i64(0));
    std::vector<int64_t> gone, added;
    std::set_difference(current.begin(), current.end(), wanted.begin(), wanted.end(),
                        std::back_inserter(gone));
    std::set_difference(wanted.begin(), wanted.end(), current.begin(), current.end(),
                        std::back_inserter(added));
    if (!gone.empty())
        db_.command("DELETE FROM friends WHERE account_id = ? AND friend_id IN (" +
                      dialect_.integerList + ")",
                  {accountId, jsonArray(gone)});
    if (!added.empty())
        db_.command(
            "INSERT INTO friends (account_id, friend_id) SELECT CAST(? AS BIGINT), item FROM (" +
                dialect_.integerList + ") AS list",
            {accountId, jsonArray(added)});
}

// Looks in one direction only: whether the first account's list holds the other.
bool SqlStoreTx::isFriend(int64_t accountId, int64_t otherId) {
    return !db_.query("SELECT 1 FROM friends WHERE account_id = ? AND friend_id = ?",
                      {accountId, otherId})
                .empty();
}

// Check and claim are one statement, with no gap between them. A repeated claim conflicts with the
// stored row and gives false, so a reward should follow only on true.
bool SqlStoreTx::claimInviteReward(int64_t accountId, int friends) {
    return db_.changesRow(
        "INSERT INTO invite_rewards (account_id, friends) VALUES (?, ?) ON CONFLICT DO NOTHING",
        {accountId, int64_t{friends}});
}

// Saves

std::optional<std::string> SqlStoreTx::savedReply(int64_t accountId, const std::string& rid) {
    std::optional<std::string> reply;
    db_.each("SELECT reply FROM saves WHERE account_id = ? AND rid = ?", {accountId, rid},
             [&reply](const SqlCursor& row) { reply = row.str(0); });
    return reply;
}

// Has no ON CONFLICT clause, so a reply stored earlier under the same rid is not overwritten.
void SqlStoreTx::storeSavedReply(int64_t accountId, const std::string& rid,
                                 const std::string& reply, int64_t time) {
    db_.command("INSERT INTO saves (account_id, rid, reply, saved_at) VALUES (?, ?, ?, ?)",
              {accountId, rid, reply, time});
}

void SqlStoreTx::deleteSavedRepliesBefore(int64_t accountId, int64_t time) {
    // SqlStore hands the schedule to its ordinary writes; with no schedule the delete runs on each
    // call. Skipping it only delays the cleanup, but savedReply does not look at the age, so an
    // old reply can still be found until then.
    if (cleanups_ && !cleanups_->due(accountId, time)) return;
    db_.command("DELETE FROM saves WHERE account_id = ? AND saved_at < ?", {accountId, time});
}

// Events

std::vector<EventRecord> SqlStoreTx::eventsWhere(const std::string& condition,
                                                 const std::vector<SqlValue>& params) {
    // The condition goes into the SQL as it is and may be empty; it must be fixed text whose
    // values come through params.
    std::vector<EventRecord> out;
    for (const auto& r : db_.query(std::string("SELECT ") + kEventColumns + " FROM events " +
                                       condition + " ORDER BY sdate, id",
                                   params))
        out.push_back({r.i64(0), r.str(1), r.i64(2), r.i64(3), r.str(4), r.str(5), r.str(6),
                       r.str(7), r.str(8)});
    return out;
}

std::vector<EventRecord> SqlStoreTx::events(int64_t now) {
    // Both ends are inclusive, and the time is bound once for each placeholder.
    return eventsWhere("WHERE sdate <= ? AND edate >= ?", {now, now});
}

std::vector<EventRecord> SqlStoreTx::allEvents() {
    return eventsWhere("", {});
}

int64_t SqlStoreTx::insertEvent(const EventRecord& e) {
    return db_.insertGivingKey(
        "INSERT INTO events (type, sdate, edate, desc_ko, desc_en, banner_k, banner_e, data) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {e.type, e.sdate, e.edate, e.descKo, e.descEn, e.bannerK, e.bannerE, e.data}, "id");
}

bool SqlStoreTx::deleteEvent(int64_t id) {
    return db_.changesRow("DELETE FROM events WHERE id = ?", {id});
}

// Options

std::optional<std::string> SqlStoreTx::option(const std::string& key) {
    // An option that was never set gives an empty optional, which differs from one stored as an
    // empty string.
    auto rows = db_.query("SELECT value FROM options WHERE name = ?", {key});
    if (rows.empty()) return std::nullopt;
    return rows[0].str(0);
}

void SqlStoreTx::setOption(const std::string& key, const std::string& value) {
    db_.command(
        "INSERT INTO options (name, value) VALUES (?, ?) "
        "ON CONFLICT (name) DO UPDATE SET value = excluded.value",
        {key, value});
}

// Push registry and click log

void SqlStoreTx::savePushRegistration(const PushRegistration& p) {
    // One row per app and registration id; registering again refreshes the language, state and
    // time. The flag is stored as 1 or 0, and pushRegistration reads any nonzero value as active.
    db_.command(
        "INSERT INTO push_registrations (app, reg_id, lang, active, updated_at) "
        "VALUES (?, ?, ?, ?, ?) ON CONFLICT (app, reg_id) DO UPDATE SET lang = excluded.lang, "
        "active = excluded.active, updated_at = excluded.updated_at",
        {p.app, p.regId, p.lang, int64_t{p.active ? 1 : 0}, p.time});
}

std::optional<PushRegistration> SqlStoreTx::pushRegistration(const std::string& app,
                                                             const std::string& regId) {
    auto rows = db_.query(
        "SELECT app, reg_id, lang, active, updated_at FROM push_registrations "
        "WHERE app = ? AND reg_id = ?",
        {app, regId});
    if (rows.empty()) return std::nullopt;
    const auto& r = rows[0];
    return PushRegistration{r.str(0), r.str(1), r.str(2), r.i64(3) != 0, r.i64(4)};
}

void SqlStoreTx::addClick(const ClickRecord& c) {
    db_.command(
        "INSERT INTO clicks (gid, click_type, remote_address, clicked_at) VALUES (?, ?, ?, ?)",
        {c.gid, c.clickType, c.remoteAddress, c.time});
}

void SqlStoreTx::keepNewestClicks(int64_t rows) {
    // Cuts by id: with a highest id of 1000 and 200 rows to keep, ids up to 800 go. Gaps in the
    // ids leave fewer rows than asked. In an empty table MAX is NULL, so the comparison matches
    // nothing.
    db_.command("DELETE FROM clicks WHERE id <= (SELECT MAX(id) FROM clicks) - ?", {rows});
}

int64_t SqlStoreTx::clickCount(const std::string& gid) {
    // COUNT returns a row even when nothing matches, so at(0) exists.
    return db_.query("SELECT COUNT(*) FROM clicks WHERE gid = ?", {gid}).at(0).i64(0);
}

// False means the transaction was already recorded, and the caller must not credit it again. This
// writes the record only; the account's ruby is not changed here.
bool SqlStoreTx::recordOfferCredit(const OfferCredit& c) {
    return db_.changesRow(
        "INSERT INTO offer_credits (transaction_id, service, account_id, offer, ruby, "
        "credited_at) VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
        {c.transactionId, c.service, c.accountId, c.offer, c.ruby, c.time});
}

}  // namespace tolka::server
