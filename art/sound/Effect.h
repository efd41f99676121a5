#pragma once

#include <cstdint>
#include <vector>

#include "art/sound/Voice.h"

namespace art {

// A sound effect: voices layered at their start times, with an optional damped echo.
struct Effect {
    std::vector<Voice> voices = {};
    double echoDelay = 0;     // seconds between repeats
    double echoFeedback = 0;  // level of each repeat relative to the one before
    double echoMix = 0;       // level of the echoes against the dry sound
    double levelDb = 0;       // loudness relative to the other effects
};

// Renders the effect from silence until its last echo has died away.
std::vector<float> renderEffect(const Effect& effect, int rate, std::uint32_t seed);

}  // namespace art
