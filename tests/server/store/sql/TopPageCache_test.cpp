#include "server/store/sql/TopPageCache.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/server/support/StoreParam.h"

namespace tolka::server::test {
namespace {

class TopPageTest : public StoreParam {
  protected:
    void SetUp() override {
        StoreParam::SetUp();
        if (IsSkipped()) return;
        store().write([&](StoreTx& tx) {
            for (int i = 0; i < 5; ++i) {
                Account a;
                a.deviceId = "d" + std::to_string(i);
                a.nick = "p" + std::to_string(i);
                a.charLevel = "100000000000000000000000";
                ids.push_back(tx.insertAccount(a));
                tx.setBestScore("w1", ids.back(), 100 * (i + 1));
            }
        });
    }
    std::shared_ptr<const TopPage> page(int limit = 3) {
        std::shared_ptr<const TopPage> out;
        store().read([&](StoreTx& tx) { out = tx.topPage("w1", 0, limit); });
        return out;
    }
    std::vector<int64_t> scores(const TopPage& p) {
        std::vector<int64_t> out;
        for (const auto& row : p.rows()) out.push_back(row.score);
        return out;
    }
    void setScore(int player, int64_t score) {
        store().write([&](StoreTx& tx) { tx.setBestScore("w1", ids[player], score); });
    }
    std::vector<int64_t> ids;
};

// Requests share one page, and its text, until a change reaches it; a change that cannot
// reach it leaves it shared, one that can is seen by the next request.
TEST_P(TopPageTest, SharedUntilAChangeReachesIt) {
    auto first = page();
    EXPECT_EQ(scores(*first), (std::vector<int64_t>{500, 400, 300}));
    int renders = 0;
    auto render = [&](const std::vector<ScoreRow>&) { return "made " + std::to_string(++renders); };
    EXPECT_EQ(first->text(render), "made 1");
    EXPECT_EQ(page()->text(render), "made 1");
    EXPECT_EQ(page(), first);

    setScore(0, 250);  // below the page's last row
    EXPECT_EQ(page(), first);
    setScore(1, 450);  // into the page
    auto second = page();
    EXPECT_EQ(scores(*second), (std::vector<int64_t>{500, 450, 400}));
    EXPECT_EQ(second->text(render), "made 2");

    // A page with room takes any score.
    auto roomy = page(10);
    setScore(0, 260);
    EXPECT_EQ(scores(*page(10)).back(), 260);

    // What a page shows of a player.
    store().write([&](StoreTx& tx) {
        auto before = *tx.lockAccount(ids[4]);
        auto after = before;
        after.nick = "renamed";
        tx.updateAccount(after, before);
    });
    EXPECT_EQ(page()->rows().at(0).nick, "renamed");
}

// Another server on the same database cannot tell this one: its change shows within a second.
TEST_P(TopPageTest, AnotherServersChangeShowsWithinASecond) {
    auto first = page();
    auto other = testStore().openAgain();
    other->write([&](StoreTx& tx) { tx.setBestScore("w1", ids[0], 900); });
    std::this_thread::sleep_for(TopPageCache::kMaxAge + std::chrono::milliseconds(100));
    EXPECT_EQ(scores(*page()).at(0), 900);
}

INSTANTIATE_ON_BOTH_STORES(TopPageTest);

}  // namespace
}  // namespace tolka::server::test
