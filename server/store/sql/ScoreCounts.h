#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tolka::server {

// Counts of scores kept at three granularities (the exact score, score / 256, score / 65536),
// so the number of scores above any score is the sum of at most three short ranges of counts,
// whatever the rank.
class ScoreCounts {
  public:
    static constexpr int kTiers = 3;
    static constexpr int kShift = 8;

    struct Change {
        int tier = 0;
        int64_t bucket = 0;
        int64_t delta = 0;
    };

    // A range of buckets of one tier whose counts add to the scores above a score.
    struct Range {
        int tier = 0;
        int64_t above = 0;             // buckets greater than this
        std::optional<int64_t> below;  // and less than this, when bounded
    };

    static int64_t bucketOf(int64_t score, int tier) { return score >> (kShift * tier); }

    // The net changes when an account's score goes from `before` to `after` (either may be
    // absent), in a fixed order so that concurrent writers lock count rows in the same order.
    static std::vector<Change> changes(std::optional<int64_t> before, std::optional<int64_t> after);

    static std::vector<Range> rangesAbove(int64_t score);
};

}  // namespace tolka::server
