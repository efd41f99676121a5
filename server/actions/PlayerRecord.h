#pragma once

#include <array>
#include <string>

#include "server/actions/ActionReply.h"
#include "server/actions/GameRules.h"
#include "server/store/StoreTx.h"
#include "server/util/JsonWriter.h"

namespace tolka::server {

// Pieces of a player's record that several actions read or reply with.
class PlayerRecord {
  public:
    // Members of a reply's object (the caller begins and ends it).
    static void balances(JsonWriter& out, const Account& account);  // gold, ruby
    static void berries(JsonWriter& out, const Account& account);   // full_time, plus
    // Every total a reply may hand to the client's record: balances, berries, char_level.
    static void totals(JsonWriter& out, const Account& account);
    // A reply of the account's gold and rubies, the answer of most purchases.
    static ActionReply balancesReply(const Account& account);
    static std::array<int64_t, 10> stageScores(StoreTx& tx, int64_t accountId);
    // The first stage without a score, 10 when every stage has one.
    static int furthestStage(const std::array<int64_t, 10>& scores);
    // A new account, or one reset: the starting values. A reset never raises gold, rubies or
    // bonus strawberries above what the player held, so resets cannot be farmed.
    static void startOver(StoreTx& tx, Account& account, const StartValues& start, int64_t now,
                          bool fresh);
    // A gift mail from the operator.
    static void sendGift(StoreTx& tx, const GameRules& rules, int64_t receiverId,
                         const MailGift& gift, int64_t now);
    static std::string pictureAddress(const GameRules& rules, int64_t accountId);
    // A nickname as typed: 1 to 64 bytes without control characters, or an E_PARAM error.
    static std::string checkedNick(const std::string& nick);
    // Whether the account has finished a game: what an invited friend must have done.
    static bool hasPlayed(const Account& account);
    // Digits only, the last ten (the client's normalising of phone numbers).
    static std::string phoneDigits(const std::string& number);
};

}  // namespace tolka::server
