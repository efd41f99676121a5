#include "bench/server/LatencyStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tolka::bench {

void LatencyStats::merge(const LatencyStats& other) {
    samples_.insert(samples_.end(), other.samples_.begin(), other.samples_.end());
    sorted_ = false;
}

void LatencyStats::sort() {
    if (sorted_) return;
    std::sort(samples_.begin(), samples_.end());
    sorted_ = true;
}

double LatencyStats::percentileMs(double p) {
    if (samples_.empty()) return 0;
    sort();
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * samples_.size()));
    const std::size_t index = std::min(samples_.size() - 1, rank == 0 ? 0 : rank - 1);
    return samples_[index] / 1000.0;
}

double LatencyStats::maxMs() {
    return samples_.empty() ? 0 : percentileMs(100);
}

std::string LatencyStats::summary() {
    char text[128];
    std::snprintf(text, sizeof text, "p50 %.3f ms  p99 %.3f ms  max %.3f ms", percentileMs(50),
                  percentileMs(99), maxMs());
    return text;
}

}  // namespace tolka::bench
