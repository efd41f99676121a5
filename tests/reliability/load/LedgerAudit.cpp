/*
 * Compares accounts and their ledgers with what the simulated players noted during a load.
 * snapshot must run before the load: it keeps each account and its number of ledger rows. check
 * runs after it, reads both again, cuts out the rows written in between and passes them to
 * checkAccount, which follows the balances and matches the rows with the journal. Findings are
 * returned as text, while counters of the checked items build up for summary.
 */
#include "tests/reliability/load/LedgerAudit.h"

#include <algorithm>

#include "rules/Characters.h"

namespace tolka::proof {
namespace {

using server::Account;
using server::Currency;
using server::LedgerEntry;

// Passed as the row limit to get the full ledger. New rows are found by comparing row counts, so a
// ledger cut off at the limit would hide them.
constexpr int kWholeLedger = 10'000'000;

// Any currency other than gold and ruby reads the berry balance.
int64_t balanceOf(const Account& a, Currency c) {
    return c == Currency::Gold ? a.gold : c == Currency::Ruby ? a.ruby : a.berryPlus;
}

const char* nameOf(Currency c) {
    return c == Currency::Gold ? "gold" : c == Currency::Ruby ? "ruby" : "berry";
}

}  // namespace

void LedgerAudit::snapshot(const std::vector<Journal*>& players) {
    store_.read([&](server::StoreTx& tx) {
        // A new snapshot replaces the old one, so players left out of it are no longer compared.
        starts_.clear();
        for (const Journal* p : players) {
            auto account = tx.lockAccount(p->accountId);
            // An account that is not found gets no start, and check then skips its comparison.
            if (!account) continue;
            starts_[p->accountId] = {*account, tx.ledger(p->accountId, kWholeLedger).size()};
        }
    });
}

std::vector<std::string> LedgerAudit::check(const std::vector<Journal*>& players) {
    std::vector<std::string> problems;
    for (const Journal* p : players) {
        // The player's own findings are reported even when the account has no snapshot.
        for (const auto& text : p->problems) problems.push_back(text);
        auto start = starts_.find(p->accountId);
        if (start == starts_.end()) continue;
        std::optional<Account> now;
        std::vector<LedgerEntry> rows;
        // Account and rows are fetched in the same read, since a balance and a ledger from
        // different moments need not agree.
        store_.read([&](server::StoreTx& tx) {
            now = tx.lockAccount(p->accountId);
            rows = tx.ledger(p->accountId, kWholeLedger);
        });
        const std::string who = "account " + std::to_string(p->accountId) + ": ";
        // A ledger may only grow. This also protects the subtraction below, which is unsigned and
        // would wrap to a huge size if rows were missing.
        if (!now || rows.size() < start->second.ledgerRows) {
            problems.push_back(who + "the account or ledger rows disappeared");
            continue;
        }
        // Newest first; keep the rows written since the snapshot, oldest first.
        rows.resize(rows.size() - start->second.ledgerRows);
        // With 5 rows at the start and 8 now, the first 3 are the new ones; reversed, they can be
        // added up in the order they were written.
        std::reverse(rows.begin(), rows.end());
        checkAccount(*p, start->second, *now, rows, problems);
    }
    return problems;
}

void LedgerAudit::checkAccount(const Journal& player, const Start& start, const Account& now,
                               const std::vector<LedgerEntry>& rows,
                               std::vector<std::string>& problems) {
    const std::string who = "account " + std::to_string(player.accountId) + ": ";
    // Every row continues the balance of the one before it, and the last one is the balance.
    for (Currency c : {Currency::Gold, Currency::Ruby, Currency::Berry}) {
        // From 100 gold, changes of +50 and -30 must show balances of 150 and 120, and the account
        // must now hold 120.
        int64_t balance = balanceOf(start.account, c);
        for (const auto& row : rows) {
            if (row.currency != c) continue;
            ++rowsChecked_;
            balance += row.change;
            if (row.balance != balance) {
                problems.push_back(who + nameOf(c) + " row \"" + row.reason + "\" says balance " +
                                   std::to_string(row.balance) + ", the rows before it make " +
                                   std::to_string(balance));
                // One report per currency is enough, as the rows after a wrong one could repeat
                // the same difference.
                break;
            }
        }
        if (balance != balanceOf(now, c))
            problems.push_back(who + nameOf(c) + " is " + std::to_string(balanceOf(now, c)) +
                               ", start plus ledger is " + std::to_string(balance));
    }

    std::map<std::string, int> saves, draws;
    std::map<std::pair<int, std::string>, int> mails;
    uint64_t chargeRuby = 0, chargeGold = 0;
    for (const auto& row : rows) {
        // Counts the gold row alone, so a save that also writes a row in another currency does not
        // look applied twice.
        if (row.reason == "save" && row.currency == Currency::Gold) ++saves[row.request];
        // The prefix test accepts any reason that starts with "mail:". The currency is part of the
        // key, so one mail paying two currencies is not taken for a double payment.
        if (row.reason.rfind("mail:", 0) == 0)
            ++mails[{static_cast<int>(row.currency), row.request}];
        // An exchange leaves a ruby row and a row in the other currency; they are counted apart to
        // be compared below.
        if (row.reason == "charge") ++(row.currency == Currency::Ruby ? chargeRuby : chargeGold);
        // For a draw the request holds the entry number as text, which is how the loop over the
        // entries finds it again.
        if (row.reason == "buychar") ++draws[row.request];
    }
    for (const auto& [rid, count] : saves) {
        if (count > 1)
            problems.push_back(who + "save " + rid + " applied " + std::to_string(count) +
                               " times");
        if (!player.sentSaves.count(rid)) problems.push_back(who + "a save nobody sent: " + rid);
    }
    // Checked in this direction only: a save can be applied although its reply never reached the
    // player, so a ledger row without an acknowledgement is no problem.
    for (const auto& [rid, gold] : player.ackedSaves) {
        ++savesChecked_;
        auto found = saves.find(rid);
        if (found == saves.end()) problems.push_back(who + "acknowledged save " + rid + " is lost");
    }
    for (const auto& [key, count] : mails)
        if (count > 1)
            problems.push_back(who + "mail " + key.second + " paid " + std::to_string(count) +
                               " times");
    // Only AGD and ARB mails must have a ledger row, in gold and ruby respectively. Other types
    // are counted but not looked up.
    for (const auto& [seq, type] : player.collectedType) {
        ++mailsChecked_;
        const int currency = static_cast<int>(type == "AGD" ? Currency::Gold : Currency::Ruby);
        if ((type == "AGD" || type == "ARB") && !mails.count({currency, std::to_string(seq)}))
            problems.push_back(who + "collected mail " + std::to_string(seq) + " was not paid");
    }
    purchasesChecked_ += chargeRuby;
    // 5 ruby rows, 5 gold rows and 4 acknowledgements pass, as one reply may have been lost. 5
    // against 4 rows fail, and so do 4 pairs with 5 acknowledgements.
    if (chargeRuby != chargeGold || chargeRuby < player.ackedCharges)
        problems.push_back(who + std::to_string(chargeRuby) + " exchanges paid in rubies, " +
                           std::to_string(chargeGold) + " paid out in gold, " +
                           std::to_string(player.ackedCharges) + " acknowledged");
    // A collected ACH mail can change levels without a paid draw, so the level comparison is left
    // out for all entries of that player; the count of paid draws is still checked.
    bool giftCharacter = false;
    for (const auto& [seq, type] : player.collectedType) giftCharacter |= type == "ACH";
    for (int entry = 0; entry < rules::Characters::COUNT; ++entry) {
        // An entry without draws yields 0 here, and its level must then be the same as at the
        // start.
        const int paid = draws[std::to_string(entry)];
        purchasesChecked_ += paid;
        auto acked = player.ackedDraws.find(entry);
        if (acked != player.ackedDraws.end() && static_cast<uint64_t>(paid) < acked->second)
            problems.push_back(who + "acknowledged draws of entry " + std::to_string(entry) +
                               " lost");
        if (giftCharacter) continue;
        // Level 2 at the start and 3 paid draws give 5, or MAX_LEVEL if that is lower. Draws
        // beyond the top level are paid but raise nothing.
        const int expected =
            std::min(rules::Characters::MAX_LEVEL,
                     rules::Characters::level(start.account.charLevel, entry) + paid);
        if (rules::Characters::level(now.charLevel, entry) != expected)
            problems.push_back(who + "entry " + std::to_string(entry) + " is at level " +
                               std::to_string(rules::Characters::level(now.charLevel, entry)) +
                               " after " + std::to_string(paid) + " paid draws");
    }
}

// The account count is that of the latest snapshot, while the other numbers add up over every call
// of check.
std::string LedgerAudit::summary() const {
    return std::to_string(starts_.size()) + " accounts, " + std::to_string(rowsChecked_) +
           " ledger rows, " + std::to_string(savesChecked_) + " acknowledged saves, " +
           std::to_string(mailsChecked_) + " collected mails, " +
           std::to_string(purchasesChecked_) + " paid purchases checked";
}

}  // namespace tolka::proof
