/*
 * Writes the parts of an account that several replies share, sets accounts to their starting
 * values, and normalises nicknames and phone numbers. The JSON helpers build on each other: totals
 * joins balances and berries, and balancesReply wraps balances in an object of its own. startOver
 * settles the currencies through Wallet and writes the other fields straight into the account.
 */
#include "server/actions/PlayerRecord.h"

#include <algorithm>

#include "server/actions/ActionReply.h"
#include "server/actions/Wallet.h"
#include "server/util/CustomerNumber.h"
#include "server/util/Utf8.h"

namespace tolka::server {

void PlayerRecord::balances(JsonWriter& out, const Account& account) {
    out.member("gold", account.gold).member("ruby", account.ruby);
}

void PlayerRecord::berries(JsonWriter& out, const Account& account) {
    out.member("full_time", account.berryFullTime).member("plus", account.berryPlus);
}

void PlayerRecord::totals(JsonWriter& out, const Account& account) {
    balances(out, account);
    berries(out, account);
    out.member("char_level", account.charLevel);
}

ActionReply PlayerRecord::balancesReply(const Account& account) {
    ActionReply reply;
    reply.result.beginObject();
    balances(reply.result, account);
    reply.result.endObject();
    return reply;
}

std::array<int64_t, 10> PlayerRecord::stageScores(StoreTx& tx, int64_t accountId) {
    return tx.stageScores({accountId})[accountId];
}

int PlayerRecord::furthestStage(const std::array<int64_t, 10>& scores) {
    // The first gap decides, whatever lies behind it: scores 5, 3, 0, 7 in the first four stages
    // give 2.
    for (int stage = 0; stage < 10; ++stage)
        if (scores[stage] == 0) return stage;
    return 10;
}

void PlayerRecord::startOver(StoreTx& tx, Account& account, const StartValues& start, int64_t now,
                             bool fresh) {
    Wallet wallet(tx, account, now, fresh ? "new account" : "reset");
    auto settle = [&](Currency currency, int64_t current, int64_t target) {
        // With 500 gold held and a start of 1000, a reset stays at 500 and a new account is
        // granted 500; with 3000 held, both pay 2000.
        if (!fresh) target = std::min(current, target);
        if (target > current) wallet.grant(currency, target - current);
        if (target < current) wallet.pay(currency, current - target);
    };
    settle(Currency::Gold, account.gold, start.gold);
    settle(Currency::Ruby, account.ruby, start.ruby);
    settle(Currency::Berry, account.berryPlus, start.berryPlus);
    account.berryFullTime = 0;
    account.level = 1;
    account.exp = 0;
    account.slot0 = start.slot0;
    account.slot1 = start.slot1;
    account.charLevel = start.charLevel;
    account.items = start.items;
    // No game is open: a save is refused until a start sets the play type.
    account.playType = -1;
    if (!fresh) {
        tx.removeScores(account.id);
        tx.clearQuests(account.id);
    }
}

void PlayerRecord::sendGift(StoreTx& tx, const GameRules& rules, int64_t receiverId,
                            const MailGift& gift, int64_t now) {
    tx.insertMail({0, receiverId, rules.settings().operatorCustno, rules.settings().operatorNick,
                   gift.type, gift.amount, now});
}

std::string PlayerRecord::pictureAddress(const GameRules& rules, int64_t accountId) {
    return rules.settings().publicBase +
           CustomerNumber::picturePath(CustomerNumber::format(accountId));
}

std::string PlayerRecord::checkedNick(const std::string& nick) {
    // The size counts bytes, so of letters that take two bytes in UTF-8 only 32 fit.
    if (nick.empty() || nick.size() > 64)
        throw ActionError(errcode::kParam, "a nickname has 1 to 64 bytes");
    if (Utf8::hasControl(nick)) throw ActionError(errcode::kParam, "control character in nickname");
    return nick;
}

bool PlayerRecord::hasPlayed(const Account& account) {
    return account.exp > 0 || account.level > 1;
}

std::string PlayerRecord::phoneDigits(const std::string& number) {
    std::string digits;
    for (char c : number)
        if (c >= '0' && c <= '9') digits += c;
    // Cutting from the left makes spellings with different prefixes equal: +7 900 000-00-01 and 8
    // 900 000-00-01 both become 9000000001. A shorter number is returned as it is, so callers that
    // need ten digits must check the length.
    return digits.size() > 10 ? digits.substr(digits.size() - 10) : digits;
}

}  // namespace tolka::server
