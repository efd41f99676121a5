// rank_week latency by the number of weekly entries, on SQLite and on PostgreSQL: the store
// work of one weekly ranking request (the top 100, the player's best and the count above it).
//
//   TOLKA_BENCH_DIR=/tmp  TOLKA_BENCH_PG_URL=postgresql://...  server_store_bench
//   TOLKA_BENCH_RANK_SIZES=100000,1000000   (default 100000,1000000,10000000)
//
// One board grows from size to size, so each size is filled once; filling is not timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "server/store/Store.h"

namespace {

using namespace tolka::server;

// A board of its own for each run, whose 7-digit key no real week (an 8-digit date) has, so a
// shared database keeps its real boards and a second run does not meet the first one's rows.
const std::string kBoard = weekBoard(static_cast<int>(1'000'000 + std::time(nullptr) % 8'000'000));
constexpr int kPage = 100;

struct FilledStore {
    std::unique_ptr<Store> store;
    int64_t entries = 0;
    std::mt19937_64 random{20261223};
    double fillSeconds = 0;

    // Scores spread like a game's: most players low, a long tail of high scores. The rows go
    // in sorted by score and account, the way a bulk load is done, so that each batch touches
    // few count buckets and appends to the indexes. The queries do not depend on that order.
    void fillTo(int64_t wanted) {
        if (entries >= wanted) return;
        const auto start = std::chrono::steady_clock::now();
        std::exponential_distribution<double> score(1.0 / 40000);
        std::vector<int64_t> scores(wanted - entries);
        for (auto& value : scores) value = static_cast<int64_t>(score(random));
        std::sort(scores.begin(), scores.end());
        constexpr std::size_t kChunk = 200000;
        for (std::size_t first = 0; first < scores.size(); first += kChunk) {
            std::vector<ScoreEntry> rows;
            for (std::size_t i = first; i < std::min(scores.size(), first + kChunk); ++i) {
                rows.push_back({entries + 1 + static_cast<int64_t>(i), scores[i]});
            }
            store->bulkInsertScores(kBoard, rows);
        }
        entries = wanted;
        fillSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

void rankWeek(benchmark::State& state, FilledStore* filled, int64_t entries) {
    filled->fillTo(entries);
    std::uniform_int_distribution<int64_t> player(1, entries);
    std::mt19937_64 random(7);
    int64_t checksum = 0;
    for (auto _ : state) {
        const int64_t me = player(random);
        filled->store->read([&](StoreTx& tx) {
            auto top = tx.topScores(kBoard, 0, kPage);
            auto best = tx.bestScore(kBoard, me);
            const int64_t rank = best ? tx.countAbove(kBoard, *best) + 1 : 0;
            checksum += static_cast<int64_t>(top.size()) + rank;
        });
    }
    benchmark::DoNotOptimize(checksum);
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["fill_s"] = filled->fillSeconds;
}

std::vector<int64_t> sizes() {
    const char* text = std::getenv("TOLKA_BENCH_RANK_SIZES");
    std::stringstream list(text != nullptr ? text : "100000,1000000,10000000");
    std::vector<int64_t> out;
    for (std::string item; std::getline(list, item, ',');) out.push_back(std::stoll(item));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const char* dir = std::getenv("TOLKA_BENCH_DIR");
    const std::filesystem::path sqlitePath =
        std::filesystem::path(dir != nullptr ? dir : "/tmp") / "tolka-rank-bench.sqlite";
    std::filesystem::remove(sqlitePath);
    std::filesystem::remove(sqlitePath.string() + "-wal");
    std::filesystem::remove(sqlitePath.string() + "-shm");

    std::vector<std::pair<std::string, std::string>> stores = {
        {"sqlite", "sqlite:" + sqlitePath.string()}};
    if (const char* pg = std::getenv("TOLKA_BENCH_PG_URL"); pg != nullptr && *pg != '\0') {
        stores.emplace_back("postgresql", pg);
    } else {
        std::fprintf(stderr, "server_store_bench: TOLKA_BENCH_PG_URL unset, PostgreSQL skipped\n");
    }

    std::vector<std::unique_ptr<FilledStore>> filled;
    for (const auto& [name, url] : stores) {
        filled.push_back(std::make_unique<FilledStore>());
        filled.back()->store = openStore(url);
        for (int64_t entries : sizes()) {
            benchmark::RegisterBenchmark(
                ("rank_week/" + name + "/" + std::to_string(entries)).c_str(), rankWeek,
                filled.back().get(), entries)
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(1.0);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    filled.clear();
    std::filesystem::remove(sqlitePath);
    std::filesystem::remove(sqlitePath.string() + "-wal");
    std::filesystem::remove(sqlitePath.string() + "-shm");
    return 0;
}
