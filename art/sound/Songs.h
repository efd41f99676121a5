#pragma once

#include "art/sound/Song.h"

namespace art {

// The calm lobby loop: F major, 84 beats a minute, 16 bars (about 46 s).
Song lobbyTune();

// The livelier play loop: G major, 128 beats a minute, 24 bars (45 s).
Song playTune();

// The short title jingle in C major.
Song titleJingle();

}  // namespace art
