#pragma once

#include <string>

namespace rt {

class EventDispatcher;

// Where a dispatched event currently is on its way through the tree.
enum class EventPhase { Capturing = 1, AtTarget = 2, Bubbling = 3 };

// Base of every event. Subclasses add their data; listeners cast with EventDispatcher::on<T>.
class Event {
  public:
    // Well-known types.
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* TRIGGERED = "triggered";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* RESIZE = "resize";

    // An event of that type; bubbling events travel up through the parents after the target.
    explicit Event(std::string type, bool bubbles = false)
        : type_(std::move(type)), bubbles_(bubbles) {}
    virtual ~Event() = default;

    // The type listeners registered for.
    const std::string& type() const { return type_; }
    // True when the event bubbles.
    bool bubbles() const { return bubbles_; }
    // The object the event was dispatched on.
    EventDispatcher* target() const { return target_; }
    // The object whose listener is running.
    EventDispatcher* currentTarget() const { return currentTarget_; }
    // The phase of the running listener.
    EventPhase phase() const { return phase_; }
    // Stops the event after the listeners of the current object.
    void stopPropagation() { stopped_ = true; }
    // Stops the event at once, skipping the remaining listeners of the current object too.
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    // True once propagation was stopped.
    bool propagationStopped() const { return stopped_; }

  private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    EventPhase phase_ = EventPhase::AtTarget;
    bool stopped_ = false;
    bool stoppedNow_ = false;
};

}  // namespace rt
