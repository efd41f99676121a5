/*
 * Plays one account from many threads at once and checks that no change was lost or made twice.
 * prepare() sets known balances, run() has each client send the same five kinds of request, and
 * check() compares the stored account and its ledger with what that many clients must add up to.
 * They are called in that order on one object, because run() leaves the number of clients for
 * check().
 */
#include "tests/server/support/ConcurrentPlay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tolka::server::test {

nlohmann::json ConcurrentPlay::call(const std::string& flag, const nlohmann::json& value) const {
    return send_(
        {{"info", {{"flag", flag}, {"ucode", custno_}, {"token", token_}}}, {"value", value}});
}

void ConcurrentPlay::prepare(Store& store, int64_t accountId) const {
    store.write([&](StoreTx& tx) {
        auto a = tx.lockAccount(accountId);
        a->gold = kGold;
        a->ruby = kRuby;
        a->berryPlus = kPlus;
        tx.updateAccount(*a);
    });
}

ConcurrentPlay::Tally ConcurrentPlay::run(int clients) const {
    clients_ = clients;
    std::atomic<int> saved{0}, failures{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        // The client's number is copied because the loop moves on while the thread runs; the rest
        // is shared and outlives the threads, which are joined below.
        threads.emplace_back([&, c] {
            auto okay = [&](const nlohmann::json& reply) {
                bool good = reply["info"]["errcode"] == "TRUE";
                if (!good) ++failures;
                return good;
            };
            okay(call("charge", {{"cflag", "RTG"}, {"value", "G1"}}));
            okay(call("continue", nlohmann::json::object()));
            okay(call("buychar", {{"flag", 0}, {"act", 1}, {"char", 0}, {"clv", ""}}));
            okay(call("start",
                      {{"play_type", 0}, {"full_time", 0}, {"plus", 0}, {"item_price", 0}}));
            // Another client's save may have closed the game this one started; such a save is
            // refused (E_STATE) and its repeat may then find a game of a later start.
            nlohmann::json save = {{"rid", "rid-" + std::to_string(c)},
                                   {"level", 1},
                                   {"exp", 0},
                                   {"gold", kSaveGold},
                                   {"dayscore", 0}};
            // Both attempts carry the same rid, and a client counts once however many are
            // accepted: TRUE twice, or E_STATE then TRUE, adds one to the tally; E_STATE twice
            // adds none.
            bool applied = false;
            for (int attempt = 0; attempt < 2; ++attempt) {
                auto reply = call("save", save);
                std::string code = reply["info"]["errcode"];
                if (code == "TRUE") applied = true;
                if (code != "TRUE" && code != "E_STATE") ++failures;
            }
            if (applied) ++saved;
        });
    }
    for (auto& thread : threads) thread.join();
    return {saved.load(), failures.load()};
}

void ConcurrentPlay::check(Store& store, int64_t accountId, const Tally& tally) const {
    EXPECT_EQ(tally.failures, 0);
    // The expected gold follows the tally, so without this a run with every save refused could
    // pass.
    EXPECT_GE(tally.saved, 1);
    store.read([&](StoreTx& tx) {
        auto a = tx.lockAccount(accountId);
        int64_t n = clients_;
        // With 4 clients: 60 ruby less, 4 berryPlus less, and gold changed only by the saves, as
        // 20000 in and 20000 out cancel.
        EXPECT_EQ(a->ruby, kRuby - n * 10 - n * 5);
        EXPECT_EQ(a->gold, kGold + n * 5000 - n * 5000 + tally.saved * kSaveGold);
        EXPECT_EQ(a->berryPlus, kPlus - n);
        EXPECT_EQ(a->charLevel[0], '5');
        // The ledger explains every change since prepare() set the balances.
        int64_t gold = 0, ruby = 0, berry = 0;
        for (const auto& row : tx.ledger(accountId, 100000)) {
            // This entry belongs to the balances prepare() replaced, so it is no part of the
            // change measured here.
            if (row.reason == "new account") continue;
            if (row.currency == Currency::Gold) gold += row.change;
            if (row.currency == Currency::Ruby) ruby += row.change;
            if (row.currency == Currency::Berry) berry += row.change;
        }
        EXPECT_EQ(gold, a->gold - kGold);
        EXPECT_EQ(ruby, a->ruby - kRuby);
        EXPECT_EQ(berry, a->berryPlus - kPlus);
    });
}

}  // namespace tolka::server::test
