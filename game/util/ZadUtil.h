#pragma once

#include <utility>
#include <vector>

#include "runtime/system/Random.h"

namespace tolka {

// The maker's small helpers shared by every screen.
class ZadUtil {
  public:
    // Shuffles in place with n random pair swaps (n = length); the two indices of a swap are drawn
    // independently, so an element may be swapped with itself.
    template <typename T>
    static void shuffle(std::vector<T>& list, rt::Random& random = rt::Random::shared()) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) {
            const int a = random.nextInt(n);
            const int b = random.nextInt(n);
            std::swap(list[a], list[b]);
        }
    }
};

}  // namespace tolka
