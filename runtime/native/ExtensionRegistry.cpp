#include "runtime/native/ExtensionRegistry.h"

#include <deque>
#include <map>
#include <mutex>

namespace rt {

namespace {

struct RegistryState {
    std::mutex mutex;
    std::map<std::string, ExtensionRegistry::Factory> factories;
    std::deque<std::function<void()>> queue;
};

RegistryState& state() {
    static RegistryState instance;
    return instance;
}

}  // namespace

void ExtensionRegistry::add(const std::string& id, Factory factory) {
    std::lock_guard lock(state().mutex);
    state().factories[id] = std::move(factory);
}

void ExtensionRegistry::remove(const std::string& id) {
    std::lock_guard lock(state().mutex);
    state().factories.erase(id);
}

bool ExtensionRegistry::has(const std::string& id) {
    std::lock_guard lock(state().mutex);
    return state().factories.count(id) != 0;
}

std::unique_ptr<Extension> ExtensionRegistry::make(const std::string& id) {
    Factory factory;
    {
        std::lock_guard lock(state().mutex);
        const auto it = state().factories.find(id);
        if (it == state().factories.end()) return nullptr;
        factory = it->second;
    }
    return factory ? factory() : nullptr;
}

void ExtensionRegistry::enqueue(std::function<void()> delivery) {
    std::lock_guard lock(state().mutex);
    state().queue.push_back(std::move(delivery));
}

void ExtensionRegistry::poll() {
    // One at a time without the lock held: a listener may call into an extension that queues more.
    for (;;) {
        std::function<void()> delivery;
        {
            std::lock_guard lock(state().mutex);
            if (state().queue.empty()) return;
            delivery = std::move(state().queue.front());
            state().queue.pop_front();
        }
        delivery();
    }
}

std::size_t ExtensionRegistry::pending() {
    std::lock_guard lock(state().mutex);
    return state().queue.size();
}

}  // namespace rt
