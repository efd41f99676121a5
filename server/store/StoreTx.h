#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/store/Records.h"
#include "server/store/TopPage.h"

namespace tolka::server {

// The operations of one database transaction. Write transactions lock an account with
// lockAccount before changing it, so concurrent requests for one account run one after the other.
class StoreTx {
  public:
    virtual ~StoreTx() = default;

    // Accounts
    virtual std::optional<Account> lockAccount(int64_t id) = 0;  // read-only tx: no lock
    virtual std::optional<Account> accountByDevice(const std::string& deviceId) = 0;
    virtual int64_t insertAccount(const Account& account) = 0;  // returns the new id
    virtual void updateAccount(const Account& account) = 0;
    // Writes only what differs from `before`, the same account as it was read; nothing when
    // nothing changed.
    virtual void updateAccount(const Account& account, const Account& before) = 0;
    virtual std::vector<Account> accountsByMobile(const std::vector<std::string>& mobiles) = 0;
    virtual std::vector<Account> accountsById(const std::vector<int64_t>& ids) = 0;
    virtual std::vector<int64_t> allAccountIds() = 0;

    // Ledger
    virtual void addLedger(const LedgerEntry& entry) = 0;
    virtual std::vector<LedgerEntry> ledger(int64_t accountId, int limit) = 0;

    // Scores: a board holds one best per account; rankOf counts the scores above in a time
    // that does not grow with the rank.
    virtual std::optional<int64_t> bestScore(const std::string& board, int64_t accountId) = 0;
    virtual void setBestScore(const std::string& board, int64_t accountId, int64_t score) = 0;
    virtual void removeScores(int64_t accountId) = 0;
    // The ten mission stage bests of each account (0 for none).
    virtual std::map<int64_t, std::array<int64_t, 10>> stageScores(
        const std::vector<int64_t>& accountIds) = 0;
    virtual int64_t countAbove(const std::string& board, int64_t score) = 0;
    virtual std::vector<ScoreRow> topScores(const std::string& board, int offset, int limit) = 0;
    // The same rows, shared with the other requests for this page until a change reaches it (a
    // page is at most a second old; changes made by this server to a page kept at the time are
    // seen at once).
    virtual std::shared_ptr<const TopPage> topPage(const std::string& board, int offset,
                                                   int limit) = 0;
    virtual std::map<int64_t, int64_t> scoresOf(const std::string& board,
                                                const std::vector<int64_t>& accountIds) = 0;

    // Quests
    virtual std::vector<QuestClear> quests(int64_t accountId) = 0;
    virtual void setQuest(int64_t accountId, const QuestClear& clear) = 0;
    virtual void clearQuests(int64_t accountId) = 0;

    // Mail
    virtual int64_t insertMail(const Mail& mail) = 0;
    virtual void insertMailForAll(const Mail& mail) = 0;  // receiverId is ignored
    virtual std::vector<Mail> mails(int64_t receiverId, int64_t sentAfter, int limit) = 0;
    virtual std::optional<Mail> takeMail(int64_t receiverId, int64_t seq) = 0;
    virtual void deleteMailsBefore(int64_t receiverId, int64_t sentBefore) = 0;
    // Records a strawberry gift of one day; false when that gift was already given.
    virtual bool recordGift(int64_t senderId, int64_t receiverId, int day) = 0;
    virtual std::vector<int64_t> giftReceivers(int64_t senderId, int day) = 0;
    virtual void deleteGiftsBefore(int64_t senderId, int day) = 0;

    // Friends (from the player's contacts) and the invitation rewards already paid; only the
    // friends that came or went are written
    virtual void replaceFriends(int64_t accountId, const std::vector<int64_t>& friendIds) = 0;
    virtual bool isFriend(int64_t accountId, int64_t otherId) = 0;
    virtual bool claimInviteReward(int64_t accountId, int friends) = 0;

    // Saves applied once: the reply stored under the client's request id
    virtual std::optional<std::string> savedReply(int64_t accountId, const std::string& rid) = 0;
    virtual void storeSavedReply(int64_t accountId, const std::string& rid,
                                 const std::string& reply, int64_t time) = 0;
    virtual void deleteSavedRepliesBefore(int64_t accountId, int64_t time) = 0;

    // Events and notices
    virtual std::vector<EventRecord> events(int64_t now) = 0;  // running or coming
    virtual std::vector<EventRecord> allEvents() = 0;
    virtual int64_t insertEvent(const EventRecord& event) = 0;
    virtual bool deleteEvent(int64_t id) = 0;

    // Operator options that override settings (newest version, house ads), as JSON text
    virtual std::optional<std::string> option(const std::string& key) = 0;
    virtual void setOption(const std::string& key, const std::string& value) = 0;

    // Push registry and click log
    virtual void savePushRegistration(const PushRegistration& registration) = 0;
    virtual std::optional<PushRegistration> pushRegistration(const std::string& app,
                                                             const std::string& regId) = 0;
    virtual void addClick(const ClickRecord& click) = 0;
    // Deletes all but the newest `rows` clicks, so the log rolls instead of growing.
    virtual void keepNewestClicks(int64_t rows) = 0;
    virtual int64_t clickCount(const std::string& gid) = 0;

    // Offerwall completions: false when that transaction id was credited before.
    virtual bool recordOfferCredit(const OfferCredit& credit) = 0;
};

}  // namespace tolka::server
