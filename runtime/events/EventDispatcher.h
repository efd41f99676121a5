#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/events/Event.h"

namespace rt {

// Typed listeners with capture / target / bubble phases. Listeners may be added or removed,
// and the dispatcher itself destroyed, from inside a listener: the running dispatch copes.
class EventDispatcher {
  public:
    // Identifies one registration, for removal.
    using ListenerId = std::uint64_t;
    // A listener of any event.
    using Listener = std::function<void(Event&)>;

    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers a listener; capture listeners run on the way down, before the target.
    ListenerId addEventListener(const std::string& type, Listener listener,
                                bool useCapture = false);
    // Registers a listener that receives the event as T (events of other classes are skipped).
    template <class T>
    ListenerId on(const std::string& type, std::function<void(T&)> listener,
                  bool useCapture = false) {
        return addEventListener(
            type,
            [fn = std::move(listener)](Event& e) {
                if (auto* typed = dynamic_cast<T*>(&e)) fn(*typed);
            },
            useCapture);
    }
    // Removes one registration; unknown ids are ignored.
    void removeEventListener(ListenerId id);
    // Removes every listener of a type.
    void removeEventListeners(const std::string& type);
    // Removes every listener.
    void removeAllEventListeners();
    // True when a listener of that type is registered (either phase).
    bool hasEventListener(const std::string& type) const;
    // Dispatches an event on this object: capture from the root down, target, then bubbling.
    void dispatchEvent(Event& event);
    // Dispatches a plain event of that type.
    void dispatchEventWith(const std::string& type, bool bubbles = false);
    // A flag that turns false when this object is destroyed (for holders of plain pointers).
    std::shared_ptr<const bool> aliveToken() const { return alive_; }
    // Changes whenever any object gains or loses a listener or a display tree changes shape:
    // what was gathered from a tree stays true while this stays the same.
    static std::uint64_t shapeGeneration() { return shapeGeneration_; }
    static void shapeChanged() { ++shapeGeneration_; }

  protected:
    // The next object up for capture and bubbling (display objects answer their parent).
    virtual EventDispatcher* bubbleParent() const { return nullptr; }

  private:
    struct Entry {
        ListenerId id;
        std::string type;
        bool capture;
        std::shared_ptr<Listener> fn;
    };
    // Runs this object's listeners of one phase; false when this object died meanwhile.
    bool invoke(Event& event, EventPhase phase);

    void compact();
    static inline std::uint64_t shapeGeneration_ = 0;

    std::vector<Entry> listeners_;
    std::shared_ptr<bool> alive_;
    int dispatching_ = 0;
};

}  // namespace rt
