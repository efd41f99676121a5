#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/server/support/ActionFixture.h"
#include "tests/server/support/ConcurrentPlay.h"

namespace tolka::server::test {
namespace {

class ConcurrencyTest : public ActionFixture {};

// Fifty devices of one account buy and save at once, each save sent twice as a client repeats
// a failed one. Nothing may be lost or paid twice.
TEST_P(ConcurrencyTest, FiftyClientsOnOneAccountEndWithTheExpectedBalances) {
    auto player = newPlayer();
    auto send = [&](const nlohmann::json& envelope) {
        ActionContext context;
        context.now = now;
        return dispatch(*dispatcher, envelope, context);
    };
    ConcurrentPlay play(player.custno(), player.token(), send);
    play.prepare(store(), player.id());
    auto tally = play.run(50);
    play.check(store(), player.id(), tally);
}

// The same with two server instances on one database, requests dealt out between them.
TEST_P(ConcurrencyTest, TwoInstancesOnOneDatabaseKeepTheBalancesToo) {
    auto player = newPlayer();
    auto secondStore = testStore().openAgain();
    ActionDispatcher second(*secondStore, *rules);
    std::atomic<int> turn{0};
    auto send = [&](const nlohmann::json& envelope) {
        ActionContext context;
        context.now = now;
        return dispatch(turn++ % 2 ? second : *dispatcher, envelope, context);
    };
    ConcurrentPlay play(player.custno(), player.token(), send);
    play.prepare(store(), player.id());
    auto tally = play.run(50);
    play.check(store(), player.id(), tally);
}

INSTANTIATE_ON_BOTH_STORES(ConcurrencyTest);

}  // namespace
}  // namespace tolka::server::test
