// The same seed and the same swipes give the same game: the board and the score after a run of
// seeded moves hash to one fixed value, and a replay in a fresh game reaches it again.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/manager/MyDataMgr.h"
#include "game/play/PlayConst.h"
#include "game/screens/InGame.h"
#include "tests/game/support/GameFixture.h"

namespace tolka {
namespace {

constexpr std::array<Direction, 4> SWIPES = {Direction::LEFT, Direction::DOWN, Direction::RIGHT,
                                             Direction::UP};

class PlayDeterminismTest : public test::GameFixture {
  protected:
    InGame& screen() { return static_cast<InGame&>(*game().inGame()); }

    // A survival game from seed, swiped moves times (each slide and its spawn settled).
    void play(std::uint32_t seed, int moves) {
        MyDataMgr::getInstance().setNowGameMode(MyDataMgr::MODE_SURVIVAL);
        screen().setItemOverride(std::array<bool, 6>{});
        runtime().random().seed(seed);
        screen().initialize();
        advance(1.95);
        for (int i = 0; i < moves && screen().playing(); ++i) {
            screen().moveAllBlock(SWIPES[(i * 7 + i / 4) % SWIPES.size()]);
            advance(0.3);
        }
    }

    // FNV-1a over the sixteen cells and the score.
    std::uint64_t boardAndScoreHash() {
        const PlaySession& session = screen().session();
        std::uint64_t hash = 14695981039346656037ull;
        auto mix = [&hash](std::int64_t value) {
            for (int byte = 0; byte < 8; ++byte) {
                hash ^= static_cast<std::uint64_t>(value >> (8 * byte)) & 0xFF;
                hash *= 1099511628211ull;
            }
        };
        for (int r = 0; r < PlayConst::SIZE; ++r)
            for (int c = 0; c < PlayConst::SIZE; ++c) mix(session.board().value({r, c}));
        mix(session.score().score());
        return hash;
    }
};

TEST_F(PlayDeterminismTest, FortySeededMovesAlwaysEndOnTheSameBoardAndScore) {
    play(2024, 40);
    const std::uint64_t first = boardAndScoreHash();
    EXPECT_GT(screen().session().score().score(), 0);  // the moves merged something
    EXPECT_EQ(first, 15501730692493614035ull) << "the fixed hash of this run";

    play(2024, 40);  // the same game again, from the same screen
    EXPECT_EQ(boardAndScoreHash(), first);
    play(2025, 40);  // another seed is another game
    EXPECT_NE(boardAndScoreHash(), first);
}

}  // namespace
}  // namespace tolka
