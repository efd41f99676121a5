/*
 * Turns 32-bit Mersenne Twister draws into fractions and bounded integers with fixed arithmetic of
 * its own, so that a seed replays the same values.
 */
#include "runtime/system/Random.h"

namespace rt {

std::uint32_t Random::entropySeed() {
    return static_cast<std::uint32_t>(std::random_device{}());
}

Random::Random(std::uint32_t seed) : engine_(seed) {}

void Random::seed(std::uint32_t seed) {
    engine_.seed(seed);
}

double Random::next() {
    // 53 random bits from two draws; std::uniform_real_distribution differs between libraries.
    const std::uint64_t high = engine_() >> 5;
    const std::uint64_t low = engine_() >> 6;
    // The 27 high bits move up 26 places to make room for the 26 low ones; dividing by 2^53 keeps
    // the result below 1.
    return static_cast<double>((high << 26) | low) / 9007199254740992.0;
}

int Random::nextInt(int n) {
    if (n <= 0) return 0;
    const int value = static_cast<int>(next() * n);
    return value < n ? value : n - 1;
}

}  // namespace rt
