#pragma once

#include <string>

#include "runtime/events/Event.h"

namespace rt {

// Keys the game understands; WASD arrive as the arrows, Escape (or Android back) as Back.
enum class Key { Unknown, Back, Left, Right, Up, Down, Enter, Space, Backspace, Other };

// A key pressed or released, dispatched on the stage.
class KeyboardEvent : public Event {
  public:
    // Types.
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    // An event for key with the backend's key name (e.g. "Escape", "A").
    KeyboardEvent(const char* type, Key key, std::string name)
        : Event(type, false), key_(key), name_(std::move(name)) {}

    // The key.
    Key key() const { return key_; }
    // The backend's key name.
    const std::string& name() const { return name_; }
    // Keeps the default action (for Back: none is defined by the runtime) from happening.
    void preventDefault() { prevented_ = true; }
    // True when a listener called preventDefault.
    bool defaultPrevented() const { return prevented_; }

  private:
    Key key_;
    std::string name_;
    bool prevented_ = false;
};

// Maps a key name ("Escape", "Left", "A", "back", "w"...) to a Key, case-insensitively.
Key keyFromName(const std::string& name);

}  // namespace rt
