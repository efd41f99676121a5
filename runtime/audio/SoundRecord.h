#pragma once

#include <string>

namespace rt {

// One entry of the play log: what was started, from where, how often and how loud.
struct SoundRecord {
    std::string name;    // resource name without extension
    int offsetMs = 0;    // start offset into the sound
    int count = 1;       // times it plays in a row; 0 = endless
    double level = 1;    // playback level 0..1
    bool music = false;  // started through playMusic
};

}  // namespace rt
