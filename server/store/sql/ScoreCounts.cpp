/*
 * Turns a score change into count updates, and a score into the ranges whose counts sum to the
 * scores above it. Each score is counted once in every tier.
 */
#include "server/store/sql/ScoreCounts.h"

#include <algorithm>
#include <tuple>

namespace tolka::server {

// Opposite changes to one bucket cancel: going from 300 to 400 changes buckets 300 and 400 in tier
// 0, but nothing in tier 1, where both fall into bucket 1.
std::vector<ScoreCounts::Change> ScoreCounts::changes(std::optional<int64_t> before,
                                                      std::optional<int64_t> after) {
    std::vector<Change> out;
    auto add = [&out](int tier, int64_t bucket, int64_t delta) {
        for (auto& change : out) {
            if (change.tier == tier && change.bucket == bucket) {
                change.delta += delta;
                return;
            }
        }
        out.push_back({tier, bucket, delta});
    };
    for (int tier = 0; tier < kTiers; ++tier) {
        if (before) add(tier, bucketOf(*before, tier), -1);
        if (after) add(tier, bucketOf(*after, tier), +1);
    }
    std::erase_if(out, [](const Change& c) { return c.delta == 0; });
    std::sort(out.begin(), out.end(), [](const Change& a, const Change& b) {
        return std::tie(a.tier, a.bucket) < std::tie(b.tier, b.bucket);
    });
    return out;
}

std::vector<ScoreCounts::Range> ScoreCounts::rangesAbove(int64_t score) {
    std::vector<Range> ranges;
    for (int tier = 0; tier < kTiers; ++tier) {
        // For score 300, tier 0 covers 301 to 511, tier 1 buckets 2 to 255 (512 to 65535), and
        // tier 2 everything from 65536.
        Range range{tier, bucketOf(score, tier), std::nullopt};
        // Within the parent bucket only; the parent tier counts everything beyond it.
        if (tier + 1 < kTiers) range.below = (bucketOf(score, tier + 1) + 1) << kShift;
        ranges.push_back(range);
    }
    return ranges;
}

}  // namespace tolka::server
