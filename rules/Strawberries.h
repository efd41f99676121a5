#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

namespace tolka::rules {

// The strawberry energy as a record keeps it: the time at which the regular stock is full again
// and the bonus strawberries above it.
struct BerryState {
    std::int64_t fullTime = 0;
    std::int64_t plus = 0;
};

// The strawberry count the client shows and the server charges by. A regular stock of MAXIMUM
// grows back one strawberry every PERIOD seconds; bonus strawberries come on top of a full stock.
// The server may run other values from its settings; the client knows only these.
class Strawberries {
  public:
    static constexpr int MAXIMUM = 10;
    static constexpr int PERIOD = 360;

    constexpr Strawberries(int period = PERIOD, int maximum = MAXIMUM)
        : _period(period), _maximum(maximum) {}

    constexpr int period() const { return _period; }
    constexpr int maximum() const { return _maximum; }

    // The count at a time (seconds): the full stock plus the bonus while there is a bonus; else
    // the strawberries grown back by now, never below 0 however far the full time lies ahead.
    constexpr std::int64_t count(const BerryState& state, std::int64_t now) const {
        if (state.plus > 0) return _maximum + state.plus;
        if (now < state.fullTime) {
            const std::int64_t missing = state.fullTime - now;
            return std::max<std::int64_t>(0,
                                          (std::int64_t{_maximum} * _period - missing) / _period);
        }
        return _maximum;
    }

    // Seconds until the next strawberry grows back; 0 when the stock is full.
    constexpr std::int64_t secondsToNext(const BerryState& state, std::int64_t now) const {
        if (state.plus > 0 || now >= state.fullTime) return 0;
        return (state.fullTime - now) % _period;
    }

    // One strawberry spent: a bonus one first; a full stock starts growing back; a stock
    // already growing waits one period more. Nothing when there is none to spend.
    constexpr std::optional<BerryState> spendOne(const BerryState& state, std::int64_t now) const {
        const std::int64_t c = count(state, now);
        if (c <= 0) return std::nullopt;
        if (c > _maximum) return BerryState{now, state.plus - 1};
        if (c == _maximum) return BerryState{now + _period, state.plus};
        return BerryState{state.fullTime + _period, state.plus};
    }

    // Strawberries received (bought or gifted): they fill the regular stock first and the rest
    // become bonus strawberries.
    constexpr BerryState add(const BerryState& state, std::int64_t now,
                             std::int64_t received) const {
        const std::int64_t c = count(state, now);
        if (c >= _maximum) return BerryState{now, state.plus + received};
        const std::int64_t missing = _maximum - c;
        if (received >= missing) return BerryState{now, received - missing};
        // Fewer than the stock lacks: those strawberries need not grow back any more.
        return BerryState{state.fullTime - received * _period, 0};
    }

    // The regular stock full now (a level-up); the bonus stays.
    constexpr BerryState refill(const BerryState& state, std::int64_t now) const {
        return BerryState{std::min(state.fullTime, now), state.plus};
    }

  private:
    int _period;
    int _maximum;
};

}  // namespace tolka::rules
