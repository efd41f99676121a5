#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "bench/server/LatencyStats.h"
#include "tests/reliability/load/ProtocolClient.h"

namespace tolka::proof {

// Counts and latencies per action.
class ActionStats {
  public:
    struct Row {
        uint64_t ok = 0, refused = 0, lost = 0;
        std::map<std::string, uint64_t> refusals;  // errcode -> count
        bench::LatencyStats latency;
    };

    void add(const std::string& flag, const Outcome& outcome);
    void merge(ActionStats& other);
    uint64_t total() const;
    uint64_t lost() const;
    // One line per action: requests, per second, refusals, lost, p50 and p99.
    std::string table(double seconds);
    const std::map<std::string, Row>& rows() const { return rows_; }

  private:
    std::map<std::string, Row> rows_;
};

}  // namespace tolka::proof
