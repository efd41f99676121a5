/*
 * Tallies request outcomes per action and prints them as a table. add files one outcome under its
 * action, merge folds in another tally, and table, total and lost read the sums. An outcome counts
 * as ok, refused or lost, so the three together make the number of requests. Nothing here locks,
 * so threads sharing one tally must take turns.
 */
#include "tests/reliability/load/ActionStats.h"

#include <cstdio>

namespace tolka::proof {

void ActionStats::add(const std::string& flag, const Outcome& outcome) {
    // The first outcome of an action creates its row with all counts at zero.
    Row& row = rows_[flag];
    switch (outcome.kind) {
        case Outcome::Kind::Ok:
            ++row.ok;
            break;
        case Outcome::Kind::Refused:
            ++row.refused;
            ++row.refusals[outcome.errcode];
            break;
        case Outcome::Kind::Lost:
            ++row.lost;
            return;  // a lost request has no latency worth reporting
    }
    // Reached by refused requests as well as good ones, so the percentiles cover every answered
    // request.
    row.latency.add(outcome.micros);
}

// Adds to the rows here and leaves the other's counts standing, so merging the same tally twice
// counts it twice.
void ActionStats::merge(ActionStats& other) {
    for (auto& [flag, theirs] : other.rows_) {
        Row& mine = rows_[flag];
        mine.ok += theirs.ok;
        mine.refused += theirs.refused;
        mine.lost += theirs.lost;
        for (const auto& [code, count] : theirs.refusals) mine.refusals[code] += count;
        mine.latency.merge(theirs.latency);
    }
}

uint64_t ActionStats::total() const {
    uint64_t n = 0;
    for (const auto& [flag, row] : rows_) n += row.ok + row.refused + row.lost;
    return n;
}

uint64_t ActionStats::lost() const {
    uint64_t n = 0;
    for (const auto& [flag, row] : rows_) n += row.lost;
    return n;
}

std::string ActionStats::table(double seconds) {
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line, "%-12s %9s %8s %8s %6s %9s %9s  %s\n", "action", "requests",
                  "req/s", "refused", "lost", "p50 ms", "p99 ms", "refusals");
    out += line;
    for (auto& [flag, row] : rows_) {
        std::string codes;
        for (const auto& [code, count] : row.refusals)
            codes += code + "=" + std::to_string(count) + " ";
        const uint64_t requests = row.ok + row.refused + row.lost;
        // 1500 requests in 60 seconds print as 25 per second; a time of zero prints 0 instead of
        // dividing by it.
        std::snprintf(
            line, sizeof line, "%-12s %9llu %8.0f %8llu %6llu %9.2f %9.2f  %s\n", flag.c_str(),
            static_cast<unsigned long long>(requests), seconds > 0 ? requests / seconds : 0.0,
            static_cast<unsigned long long>(row.refused), static_cast<unsigned long long>(row.lost),
            row.latency.percentileMs(50), row.latency.percentileMs(99), codes.c_str());
        out += line;
    }
    return out;
}

}  // namespace tolka::proof
