#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runtime/system/Random.h"

namespace tolka {

// The maker's small helpers shared by every screen.
class ZadUtil {
  public:
    // Shuffles in place with n random pair swaps (n = length); the two indices of a swap are drawn
    // independently, so an element may be swapped with itself.
    // The text without leading and trailing spaces, tabs and carriage returns.
    static std::string trim(const std::string& text) {
        const auto begin = text.find_first_not_of(" \t\r");
        if (begin == std::string::npos) return "";
        const auto end = text.find_last_not_of(" \t\r");
        return text.substr(begin, end - begin + 1);
    }

    template <typename T>
    static void shuffle(std::vector<T>& list, rt::Random& random) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) {
            const int a = random.nextInt(n);
            const int b = random.nextInt(n);
            std::swap(list[a], list[b]);
        }
    }
};

}  // namespace tolka
