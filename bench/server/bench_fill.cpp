// tolka-bench-fill: fills this week's ranking of a database with N scores before a benchmark
// starts tolka-server on it.
//
//   tolka-bench-fill DATABASE_URL N
//
// Scores spread like a game's (most players low, a long tail of high scores), for account
// numbers from 200 000 000 up, which the players that the benchmark makes never reach. Prints
// the median score.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "server/actions/GameRules.h"
#include "server/store/Store.h"

using namespace tolka::server;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tolka-bench-fill DATABASE_URL N\n");
        return 2;
    }
    const int64_t count = std::stoll(argv[2]);
    auto store = openStore(argv[1]);
    const GameRules rules{Settings()};
    const std::string board = weekBoard(rules.calendar().weekKey(std::time(nullptr)));
    std::mt19937_64 random(20261225);
    std::exponential_distribution<double> score(1.0 / 40000);
    std::vector<int64_t> scores(count);
    for (auto& value : scores) value = static_cast<int64_t>(score(random));
    // Sorted, the way a bulk load goes in: each batch touches few count buckets.
    std::sort(scores.begin(), scores.end());
    constexpr int64_t kFirstAccount = 200'000'000;
    constexpr std::size_t kChunk = 200000;
    for (std::size_t first = 0; first < scores.size(); first += kChunk) {
        std::vector<ScoreEntry> rows;
        for (std::size_t i = first; i < std::min(scores.size(), first + kChunk); ++i)
            rows.push_back({kFirstAccount + static_cast<int64_t>(i), scores[i]});
        store->bulkInsertScores(board, rows);
    }
    std::printf("%lld\n", static_cast<long long>(count ? scores[count / 2] : 0));
    return 0;
}
