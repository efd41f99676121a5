/*
 * Works the stock out from a stored time instead of a running counter. Spending and adding both
 * start from count(), and each change is returned as a new state for the caller to keep.
 */
#include "server/game/Strawberries.h"

#include <algorithm>

namespace tolka::server {

int64_t Strawberries::count(const BerryState& state, int64_t now) const {
    if (state.plus > 0) return regular_ + state.plus;
    if (now < state.fullTime) {
        int64_t missing = state.fullTime - now;
        // The division rounds down, so a partly regenerated strawberry does not count: with a
        // delay of 600 and a stock of 5, 601 missing gives 2399 / 600 = 3.
        return std::max<int64_t>(0, (int64_t{regular_} * delay_ - missing) / delay_);
    }
    return regular_;
}

std::optional<BerryState> Strawberries::spendOne(const BerryState& state, int64_t now) const {
    int64_t c = count(state, now);
    if (c <= 0) return std::nullopt;
    if (c > regular_) return BerryState{now, state.plus - 1};
    if (c == regular_) return BerryState{now + delay_, state.plus};
    return BerryState{state.fullTime + delay_, state.plus};
}

BerryState Strawberries::add(const BerryState& state, int64_t now, int64_t received) const {
    int64_t c = count(state, now);
    if (c >= regular_) return BerryState{now, state.plus + received};
    int64_t missing = regular_ - c;
    // With a stock of 5 and 3 left, receiving 4 fills the missing 2 and leaves 2 as bonus.
    if (received >= missing) return BerryState{now, received - missing};
    // Fewer than the stock lacks: those strawberries need not regenerate any more.
    return BerryState{state.fullTime - received * delay_, 0};
}

BerryState Strawberries::refill(const BerryState& state, int64_t now) const {
    // A fullTime already past is kept; only a later one is brought forward to now.
    return BerryState{std::min(state.fullTime, now), state.plus};
}

}  // namespace tolka::server
