#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "runtime/native/Extension.h"

namespace rt {

class ExtensionContext;

// Which extension ids have an implementation on this platform, and the queue of their status
// events, delivered on the game thread by poll().
class ExtensionRegistry {
  public:
    // Makes a fresh implementation for one context.
    using Factory = std::function<std::unique_ptr<Extension>()>;

    // Registers (or replaces) the implementation of id.
    static void add(const std::string& id, Factory factory);
    // Forgets the implementation of id; contexts already made keep theirs.
    static void remove(const std::string& id);
    // True when an implementation of id is registered.
    static bool has(const std::string& id);
    // A new implementation of id; none when nothing is registered for it.
    static std::unique_ptr<Extension> make(const std::string& id);

    // Queues the delivery of one status event; safe from any thread.
    static void enqueue(std::function<void()> delivery);
    // Runs the queued deliveries in order, including those queued meanwhile; called once per
    // frame on the game thread.
    static void poll();
    // Number of status events waiting for poll().
    static std::size_t pending();
};

}  // namespace rt
