#pragma once

#include <memory>

#include "server/actions/ActionDispatcher.h"
#include "server/actions/GameRules.h"
#include "tests/server/support/GameClient.h"
#include "tests/server/support/StoreParam.h"

namespace tolka::server::test {

// A dispatcher on a fresh store of each kind, a clock the test moves, and default settings
// (Asia/Seoul, the game's own economy).
class ActionFixture : public StoreParam {
  protected:
    // 2026-12-23 12:00 in Seoul, a Wednesday.
    static constexpr int64_t kNoon = 1797994800;

    void SetUp() override;
    GameClient newPlayer(const std::string& nick = "player");
    // Sets balances directly in the database, as an operator would.
    void setBalances(const GameClient& player, int64_t gold, int64_t ruby);
    Account account(const GameClient& player);
    std::vector<LedgerEntry> ledger(const GameClient& player);
    virtual Settings settings() const { return Settings(); }

    int64_t now = kNoon;
    std::unique_ptr<GameRules> rules;
    std::unique_ptr<ActionDispatcher> dispatcher;

  private:
    int devices_ = 0;
};

}  // namespace tolka::server::test
