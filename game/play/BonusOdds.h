#pragma once

#include <array>

#include "runtime/system/Random.h"

namespace tolka {

// The chance of each equipped character slot that a random spawn becomes its special fruit.
struct BonusOdds {
    std::array<double, 2> probability{};  // per slot, 0 when the slot gives none
    std::array<int, 2> kind{};            // bonus kind per slot

    // Slot 0 is tried first; slot 1 only when slot 0's draw failed.
    int apply(int value, rt::Random& random) const {
        if (probability[0] > random.next()) return value + 100 * kind[0];
        if (probability[1] > random.next()) return value + 100 * kind[1];
        return value;
    }
};

}  // namespace tolka
