#pragma once

#include <vector>

namespace art {

// Loudness in dB relative to full scale: the mean power of the 50 ms windows that are no more
// than 20 dB below the loudest one, so silent tails do not make a sound count as quiet.
double loudnessDb(const std::vector<float>& samples, int rate);

// Scales the sound to the target loudness, then rounds off any peak above 3/4 of the ceiling
// so that no sample reaches it.
void normalise(std::vector<float>& samples, int rate, double targetDb, double ceilingDb);

// Removes any constant offset (a one-pole high-pass at about 20 Hz).
void removeDc(std::vector<float>& samples, int rate);

// Cuts the end where the sound has stayed below -60 dBFS, keeping 20 ms of it.
void trimSilence(std::vector<float>& samples, int rate);

// Linear fades at both ends, so an effect starts and stops without a click.
void fadeEnds(std::vector<float>& samples, int rate, double fadeIn, double fadeOut);

}  // namespace art
