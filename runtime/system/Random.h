#pragma once

#include <cstdint>
#include <random>

namespace rt {

// A seedable uniform random source; the same seed gives the same sequence on every platform.
class Random {
  public:
    explicit Random(std::uint32_t seed = 5489u);
    // A source seeded from the system's entropy, different on every run.
    static std::uint32_t entropySeed();
    // Restarts the sequence from seed.
    void seed(std::uint32_t seed);
    // A uniform fraction in [0, 1).
    double next();
    // A uniform integer in [0, n); 0 when n <= 0.
    int nextInt(int n);

  private:
    std::mt19937 engine_;
};

}  // namespace rt
