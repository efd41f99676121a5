#pragma once

#include "art/sound/Voice.h"

namespace art {

// Trapezoidal state-variable filter: stable under fast cutoff sweeps, with resonance.
class StateVariableFilter {
  public:
    StateVariableFilter(FilterMode mode, int rate) : _mode(mode), _rate(rate) {}

    float process(float in, double cutoff, double resonance);

  private:
    FilterMode _mode;
    int _rate;
    double _ic1 = 0;
    double _ic2 = 0;
};

}  // namespace art
