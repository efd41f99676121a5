#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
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
    void add(const std::string& id, Factory factory);
    // Forgets the implementation of id; contexts already made keep theirs.
    void remove(const std::string& id);
    // True when an implementation of id is registered.
    bool has(const std::string& id) const;
    // Changes whenever an implementation is added or removed, and differs between any two
    // registries of one process: a context cached under an older value may stand for a withdrawn
    // or replaced implementation, or for a registry gone (a new one may sit at the same address).
    std::uint64_t generation() const { return generation_.load(); }
    // A new implementation of id; none when nothing is registered for it.
    std::unique_ptr<Extension> make(const std::string& id) const;

    // Queues the delivery of one status event; safe from any thread.
    void enqueue(std::function<void()> delivery);
    // Runs the queued deliveries in order, including those queued meanwhile; called once per
    // frame on the game thread.
    void poll();
    // Number of status events waiting for poll().
    std::size_t pending() const;

  private:
    static std::uint64_t nextGeneration();

    mutable std::mutex mutex_;
    std::atomic<std::uint64_t> generation_{nextGeneration()};
    std::map<std::string, Factory> factories_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace rt
