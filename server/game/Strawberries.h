#pragma once

#include <cstdint>
#include <optional>

namespace tolka::server {

// The strawberry energy as the server keeps it: the time at which the regular stock is full
// again and the bonus strawberries above it. The count is derived exactly as the client does.
struct BerryState {
    int64_t fullTime = 0;
    int64_t plus = 0;
};

class Strawberries {
  public:
    Strawberries(int delay, int regular) : delay_(delay), regular_(regular) {}

    int64_t count(const BerryState& state, int64_t now) const;
    // One strawberry spent: a bonus one first; a full stock starts regenerating; a stock
    // already regenerating waits one period more. Nothing when there is none to spend.
    std::optional<BerryState> spendOne(const BerryState& state, int64_t now) const;
    // Strawberries received (bought or gifted): they fill the regular stock first and the rest
    // become bonus strawberries.
    BerryState add(const BerryState& state, int64_t now, int64_t received) const;
    // The regular stock full now (a level-up).
    BerryState refill(const BerryState& state, int64_t now) const;

  private:
    int delay_;
    int regular_;
};

}  // namespace tolka::server
