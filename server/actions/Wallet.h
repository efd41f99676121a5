#pragma once

#include <string>

#include "rules/Strawberries.h"
#include "server/store/StoreTx.h"

namespace tolka::server {

// Changes an account's currencies and writes one ledger row for each change, so every balance
// can be explained. Balances never go below zero: pay() is only called after has(). Nor do they
// pass kMaxBalance, the most the client's 32-bit counters hold: such a change is refused with
// E_LIMIT and changes nothing.
class Wallet {
  public:
    static constexpr int64_t kMaxBalance = 2'000'000'000;

    Wallet(StoreTx& tx, Account& account, int64_t now, std::string reason,
           std::string request = "");

    bool has(Currency currency, int64_t amount) const;
    void pay(Currency currency, int64_t amount);
    void grant(Currency currency, int64_t amount);
    // Bonus strawberries are ledgered as the "berry" currency; the regeneration clock is not.
    void setBerries(const rules::BerryState& state);
    rules::BerryState berries() const;

  private:
    int64_t& balance(Currency currency) const;
    void change(Currency currency, int64_t delta);

    StoreTx& tx_;
    Account& account_;
    int64_t now_;
    std::string reason_;
    std::string request_;
};

}  // namespace tolka::server
