/*
 * Binds the store's account, score, mail, event and push operations to one connection for the
 * length of one transaction. It owns none of what it is given: the connection, dialect, page
 * cache, flag and cleanup schedule are references or raw pointers and must outlive it. Two pieces
 * of state link separate calls: lastBest_ carries a score from a read to the write after it, and
 * the reached flag carries word of a changed ranking page out to whoever set the transaction up.
 */
#pragma once

#include "server/store/StoreTx.h"
#include "server/store/sql/CleanupSchedule.h"
#include "server/store/sql/ScoreCounts.h"
#include "server/store/sql/SqlConnection.h"
#include "server/store/sql/SqlDialect.h"
#include "server/store/sql/TopPageCache.h"

namespace tolka::server {

// Where a transaction finds kept ranking pages: a read transaction under the generation taken
// before it began; a write transaction sets *reached when it changed what a kept page shows.
struct SqlTxPages {
    // Null by default, so a transaction can be made with no page cache at all.
    TopPageCache* cache = nullptr;
    // Has to be taken before BEGIN. If it is 7 and a change moves the cache to 8 while the page is
    // being read, keep() sees 7 against 8 and drops the page.
    uint64_t generation = 0;
    // The flag belongs to the caller, who must set it to false first: reachPages() writes true and
    // never resets it.
    bool* reached = nullptr;
};

// The store's operations in SQL shared by both databases, on one connection inside a
// transaction that the store has begun.
class SqlStoreTx : public StoreTx {
  public:
    // Without a cleanup schedule, old saved replies are deleted whenever asked.
    SqlStoreTx(SqlConnection& connection, const SqlDialect& dialect, bool writable,
               SqlTxPages pages = {}, CleanupSchedule* cleanups = nullptr)
        : db_(connection),
          dialect_(dialect),
          writable_(writable),
          pages_(pages),
          cleanups_(cleanups) {}

    std::optional<Account> lockAccount(int64_t id) override;
    std::optional<Account> accountByDevice(const std::string& deviceId) override;
    int64_t insertAccount(const Account& account) override;
    void updateAccount(const Account& account) override;
    void updateAccount(const Account& account, const Account& before) override;
    std::vector<Account> accountsByMobile(const std::vector<std::string>& mobiles) override;
    std::vector<Account> accountsById(const std::vector<int64_t>& ids) override;
    std::vector<int64_t> allAccountIds() override;

    void addLedger(const LedgerEntry& entry) override;
    std::vector<LedgerEntry> ledger(int64_t accountId, int limit) override;

    std::optional<int64_t> bestScore(const std::string& board, int64_t accountId) override;
    void setBestScore(const std::string& board, int64_t accountId, int64_t score) override;
    void removeScores(int64_t accountId) override;
    // Keyed by account id, with exactly ten scores to an account at indexes 0 to 9.
    std::map<int64_t, std::array<int64_t, 10>> stageScores(
        const std::vector<int64_t>& accountIds) override;
    int64_t countAbove(const std::string& board, int64_t score) override;
    std::vector<ScoreRow> topScores(const std::string& board, int offset, int limit) override;
    // The page is const and shared because the same object may sit in the cache and be in the
    // hands of other readers. It stays alive for its holder after the cache has dropped it.
    std::shared_ptr<const TopPage> topPage(const std::string& board, int offset,
                                           int limit) override;
    std::map<int64_t, int64_t> scoresOf(const std::string& board,
                                        const std::vector<int64_t>& accountIds) override;

    std::vector<QuestClear> quests(int64_t accountId) override;
    void setQuest(int64_t accountId, const QuestClear& clear) override;
    void clearQuests(int64_t accountId) override;

    int64_t insertMail(const Mail& mail) override;
    void insertMailForAll(const Mail& mail) override;
    std::vector<Mail> mails(int64_t receiverId, int64_t sentAfter, int limit) override;
    std::optional<Mail> takeMail(int64_t receiverId, int64_t seq) override;
    void deleteMailsBefore(int64_t receiverId, int64_t sentBefore) override;
    bool recordGift(int64_t senderId, int64_t receiverId, int day) override;
    std::vector<int64_t> giftReceivers(int64_t senderId, int day) override;
    void deleteGiftsBefore(int64_t senderId, int day) override;

    void replaceFriends(int64_t accountId, const std::vector<int64_t>& friendIds) override;
    bool isFriend(int64_t accountId, int64_t otherId) override;
    bool claimInviteReward(int64_t accountId, int friends) override;

    std::optional<std::string> savedReply(int64_t accountId, const std::string& rid) override;
    void storeSavedReply(int64_t accountId, const std::string& rid, const std::string& reply,
                         int64_t time) override;
    void deleteSavedRepliesBefore(int64_t accountId, int64_t time) override;

    std::vector<EventRecord> events(int64_t now) override;
    std::vector<EventRecord> allEvents() override;
    int64_t insertEvent(const EventRecord& event) override;
    bool deleteEvent(int64_t id) override;

    // An empty optional and an empty string are different results, so test the optional before
    // using the text.
    std::optional<std::string> option(const std::string& key) override;
    void setOption(const std::string& key, const std::string& value) override;

    void savePushRegistration(const PushRegistration& registration) override;
    std::optional<PushRegistration> pushRegistration(const std::string& app,
                                                     const std::string& regId) override;
    void addClick(const ClickRecord& click) override;
    void keepNewestClicks(int64_t rows) override;
    int64_t clickCount(const std::string& gid) override;
    bool recordOfferCredit(const OfferCredit& credit) override;

    // Adds score rows for accounts without a score on the board, with their counts.
    void insertScores(const std::string& board, const std::vector<ScoreEntry>& rows);

  private:
    // Either side may be absent, which lets a first score (no before) and a removal (no after) be
    // passed in the same form as a change from one score to another.
    void applyCounts(const std::string& board, std::optional<int64_t> before,
                     std::optional<int64_t> after);
    void addCounts(const std::string& board, const std::vector<ScoreCounts::Change>& changes);
    // The accounts a FROM clause yields, by id.
    std::vector<Account> accountsFrom(const std::string& source,
                                      const std::vector<SqlValue>& params);
    std::vector<EventRecord> eventsWhere(const std::string& condition,
                                         const std::vector<SqlValue>& params);

    // Only raises the flag and leaves the cache's generation alone. Were the generation moved
    // before the commit, a reader could take the new number, still read the old rows and have them
    // kept as current.
    void reachPages() {
        if (pages_.reached) *pages_.reached = true;
    }

    SqlConnection& db_;
    const SqlDialect& dialect_;
    bool writable_;
    // Copied by value, but the pointers inside still lead to the caller's cache and flag.
    SqlTxPages pages_;
    CleanupSchedule* cleanups_;
    // The best score read or written last in this transaction: a save reads it, then sets it.
    struct KnownBest {
        // Board and account together say whose score this is; a match on one of them alone proves
        // nothing.
        std::string board;
        int64_t accountId = 0;
        // Empty means the account is known to have no score, which differs from an empty
        // lastBest_, where nothing is known yet.
        std::optional<int64_t> score;
    };
    // Holds a single entry, so remembering another board or account replaces the one before.
    std::optional<KnownBest> lastBest_;
};

}  // namespace tolka::server
