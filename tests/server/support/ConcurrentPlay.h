#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "server/store/Store.h"

namespace tolka::server::test {

// Many clients of one account at once: each exchanges rubies for gold, continues a game, draws
// a character, starts a game and saves it twice with the same request id. Used through the
// dispatcher and through HTTP.
class ConcurrentPlay {
  public:
    using Send = std::function<nlohmann::json(const nlohmann::json& envelope)>;

    struct Tally {
        int saved = 0;     // saves that were applied (a request id counted once)
        int failures = 0;  // replies that should not happen
    };

    ConcurrentPlay(std::string custno, std::string token, Send send)
        : custno_(std::move(custno)), token_(std::move(token)), send_(std::move(send)) {}

    // Enough of everything that no purchase can be refused for want of funds.
    void prepare(Store& store, int64_t accountId) const;
    Tally run(int clients) const;
    // Balances equal the start plus every successful change, and the ledger explains them.
    void check(Store& store, int64_t accountId, const Tally& tally) const;

    static constexpr int64_t kGold = 1000, kRuby = 1000, kPlus = 1000, kSaveGold = 100;

  private:
    nlohmann::json call(const std::string& flag, const nlohmann::json& value) const;

    std::string custno_, token_;
    Send send_;
    mutable int clients_ = 0;
};

}  // namespace tolka::server::test
