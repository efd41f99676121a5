#pragma once

#include <cstddef>
#include <vector>

namespace art {

// A small room: four damped feedback combs in parallel, then two all-passes in series.
class Reverb {
  public:
    Reverb(int rate, double room, double damping);

    // The wet signal for one input sample.
    float process(float in);

  private:
    struct Line {
        std::vector<float> buffer;
        std::size_t pos = 0;
        float damped = 0;
    };
    std::vector<Line> _combs;
    std::vector<Line> _allPasses;
    float _feedback;
    float _damping;
};

}  // namespace art
