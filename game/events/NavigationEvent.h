#pragma once

#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/events/Event.h"

namespace tolka {

// Asks Game to change screen. The id names the screen left in lower case, "To", and the screen
// entered with a capital first letter ("mapToGame"); the event bubbles up to Game.
class NavigationEvent : public rt::Event {
  public:
    static constexpr const char* CHANGE_SCREEN = "changeScreen";

    struct Params {
        std::string id;
    };

    NavigationEvent(const std::string& type, Params params, bool bubbles = true)
        : rt::Event(type, bubbles), _params(std::move(params)) {}

    const Params& params() const { return _params; }

    // Sends a bubbling CHANGE_SCREEN with that id from an object of the display tree.
    static void send(rt::DisplayObject& from, const std::string& id) {
        NavigationEvent event(CHANGE_SCREEN, Params{id}, true);
        from.dispatchEvent(event);
    }

  private:
    Params _params;
};

}  // namespace tolka
