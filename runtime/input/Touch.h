#pragma once

#include <cstdint>

namespace rt {

class DisplayObject;

// The phases of one touch.
enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger (or the mouse) in stage coordinates.
struct Touch {
    int id = 0;  // stable while the finger is down
    TouchPhase phase = TouchPhase::Began;
    float globalX = 0;  // stage position
    float globalY = 0;
    float previousGlobalX = 0;  // stage position at the previous event of this touch
    float previousGlobalY = 0;
    float startX = 0;  // stage position where it began
    float startY = 0;
    std::int64_t timestamp = 0;       // clock milliseconds
    DisplayObject* target = nullptr;  // the object hit when it began; keeps the touch
};

}  // namespace rt
