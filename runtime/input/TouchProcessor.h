#pragma once

#include <map>
#include <memory>
#include <vector>

#include "runtime/anim/Clock.h"
#include "runtime/input/Touch.h"

namespace rt {

class Stage;
class DisplayObject;

// Turns raw pointer input (stage points, per finger id) into TouchEvents: the object hit when a
// touch begins keeps it until it ends; a TAP follows when it ends over that same object.
class TouchProcessor {
  public:
    // A processor routing to stage's tree.
    explicit TouchProcessor(Stage& stage);

    // A finger (or the mouse button) went down.
    void began(int id, float x, float y);
    // A finger moved (ignored when it is not down).
    void moved(int id, float x, float y);
    // A finger went up (ignored when it is not down).
    void ended(int id, float x, float y);
    // Ends every touch in place (e.g. on deactivation).
    void cancelAll();
    // Number of fingers down.
    int activeCount() const { return static_cast<int>(active_.size()); }

  private:
    struct Active {
        Touch touch;
        std::shared_ptr<const bool> targetAlive;
    };
    void dispatch(Active& a);
    Stage& stage_;
    std::map<int, Active> active_;
};

}  // namespace rt
