#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolka::bench {

// Request latencies in microseconds, summarised as percentiles.
class LatencyStats {
  public:
    void add(uint32_t micros) { samples_.push_back(micros); }
    void merge(const LatencyStats& other);
    std::size_t count() const { return samples_.size(); }

    // p in [0, 100]; 0 when there is no sample.
    double percentileMs(double p);
    double maxMs();
    std::string summary();  // "p50 0.12 ms  p99 0.80 ms  max 3.10 ms"

  private:
    void sort();

    std::vector<uint32_t> samples_;
    bool sorted_ = false;
};

}  // namespace tolka::bench
