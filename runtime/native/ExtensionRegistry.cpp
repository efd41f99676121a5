/*
 * Keeps the factories by extension id and a first-in, first-out queue of status deliveries. One
 * mutex guards both, and it is never held while a factory or a delivery runs, so either may call
 * back into the registry.
 */
#include "runtime/native/ExtensionRegistry.h"

namespace rt {

// The counter is shared by all registries in the process and starts at 1, so no two calls get the
// same value.
std::uint64_t ExtensionRegistry::nextGeneration() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

void ExtensionRegistry::add(const std::string& id, Factory factory) {
    std::lock_guard lock(mutex_);
    factories_[id] = std::move(factory);
    generation_ = nextGeneration();
}

void ExtensionRegistry::remove(const std::string& id) {
    std::lock_guard lock(mutex_);
    factories_.erase(id);
    generation_ = nextGeneration();
}

bool ExtensionRegistry::has(const std::string& id) const {
    std::lock_guard lock(mutex_);
    return factories_.count(id) != 0;
}

std::unique_ptr<Extension> ExtensionRegistry::make(const std::string& id) const {
    Factory factory;
    {
        std::lock_guard lock(mutex_);
        const auto it = factories_.find(id);
        if (it == factories_.end()) return nullptr;
        factory = it->second;
    }
    // An empty factory gives null here, although has() reports its id as registered.
    return factory ? factory() : nullptr;
}

void ExtensionRegistry::enqueue(std::function<void()> delivery) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(delivery));
}

void ExtensionRegistry::poll() {
    // One at a time without the lock held: a listener may call into an extension that queues more.
    for (;;) {
        std::function<void()> delivery;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            delivery = std::move(queue_.front());
            // Removed before it runs, so a delivery that throws is not repeated by the next
            // poll().
            queue_.pop_front();
        }
        delivery();
    }
}

std::size_t ExtensionRegistry::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace rt
