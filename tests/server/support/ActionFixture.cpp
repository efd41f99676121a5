/*
 * Sets up a dispatcher on the test's store, logs players in through it, and reads or changes their
 * stored state in transactions beside it.
 */
#include "tests/server/support/ActionFixture.h"

namespace tolka::server::test {

void ActionFixture::SetUp() {
    StoreParam::SetUp();
    // A skip in the base SetUp() ends only that call, so this one has to return too.
    if (IsSkipped()) return;
    rules = std::make_unique<GameRules>(settings());
    dispatcher = std::make_unique<ActionDispatcher>(store(), *rules);
}

GameClient ActionFixture::newPlayer(const std::string& nick) {
    GameClient player(*dispatcher, now);
    // Raised before use: the first player is device-1, and players sharing a nick still differ by
    // device.
    player.login("device-" + std::to_string(++devices_), nick);
    return player;
}

void ActionFixture::setBalances(const GameClient& player, int64_t gold, int64_t ruby) {
    store().write([&](StoreTx& tx) {
        auto a = tx.lockAccount(player.id());
        a->gold = gold;
        a->ruby = ruby;
        tx.updateAccount(*a);
    });
}

Account ActionFixture::account(const GameClient& player) {
    Account out;
    store().read([&](StoreTx& tx) { out = *tx.lockAccount(player.id()); });
    return out;
}

std::vector<LedgerEntry> ActionFixture::ledger(const GameClient& player) {
    std::vector<LedgerEntry> out;
    store().read([&](StoreTx& tx) { out = tx.ledger(player.id(), 1000); });
    return out;
}

}  // namespace tolka::server::test
