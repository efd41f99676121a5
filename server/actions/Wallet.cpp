/*
 * Moves gold, rubies and bonus strawberries on an Account held by reference. pay, grant and
 * setBerries go through change(), which checks the limits, updates the balance and adds the ledger
 * row. Only that row is handed to the store here; the account itself changes in memory.
 */
#include "server/actions/Wallet.h"

#include <stdexcept>

#include "server/actions/ActionReply.h"

namespace tolka::server {

Wallet::Wallet(StoreTx& tx, Account& account, int64_t now, std::string reason, std::string request)
    : tx_(tx),
      account_(account),
      now_(now),
      reason_(std::move(reason)),
      request_(std::move(request)) {}

int64_t& Wallet::balance(Currency currency) const {
    switch (currency) {
        case Currency::Gold:
            return account_.gold;
        case Currency::Ruby:
            return account_.ruby;
        case Currency::Berry:
            return account_.berryPlus;
    }
    throw std::logic_error("unknown currency");
}

bool Wallet::has(Currency currency, int64_t amount) const {
    return balance(currency) >= amount;
}

void Wallet::change(Currency currency, int64_t delta) {
    if (delta == 0) return;
    int64_t& value = balance(currency);
    // The sum is tested in a separate variable, so a throw leaves the balance as it was:
    // 1,999,999,990 plus 20 passes the limit and is refused.
    int64_t after = 0;
    if (__builtin_add_overflow(value, delta, &after) || after > kMaxBalance)
        throw ActionError(errcode::kLimit, std::string("the ") + currencyName(currency) +
                                               " balance would pass its highest value");
    if (after < 0) throw std::logic_error("a balance would go below zero");
    value = after;
    tx_.addLedger({account_.id, currency, delta, value, reason_, request_, now_});
}

void Wallet::pay(Currency currency, int64_t amount) {
    if (amount < 0) throw std::logic_error("negative payment");
    change(currency, -amount);
}

void Wallet::grant(Currency currency, int64_t amount) {
    if (amount < 0) throw std::logic_error("negative grant");
    change(currency, amount);
}

void Wallet::setBerries(const rules::BerryState& state) {
    // The bonus change comes first because it may throw. Going from 5 to 3 is ledgered as -2, and
    // a change of the clock alone adds no row.
    change(Currency::Berry, state.plus - account_.berryPlus);
    account_.berryFullTime = state.fullTime;
}

rules::BerryState Wallet::berries() const {
    return {account_.berryFullTime, account_.berryPlus};
}

}  // namespace tolka::server
