/*
 * Ties one extension to the listeners that want its status events. The extension reports through a
 * sink that only queues a delivery in the registry, and the registry's poll() later runs it
 * against the listener list. That list is shared by pointer, so a queued delivery can tell whether
 * the context still exists.
 */
#include "runtime/native/ExtensionContext.h"

#include <algorithm>

#include "runtime/native/ExtensionRegistry.h"

namespace rt {

std::unique_ptr<ExtensionContext> ExtensionContext::create(ExtensionRegistry& registry,
                                                           const std::string& id) {
    std::unique_ptr<Extension> extension = registry.make(id);
    if (!extension) return nullptr;
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<ExtensionContext>(
        new ExtensionContext(registry, id, std::move(extension)));
}

ExtensionContext::ExtensionContext(ExtensionRegistry& registry, std::string id,
                                   std::unique_ptr<Extension> extension)
    : id_(std::move(id)),
      listeners_(std::make_shared<Listeners>()),
      extension_(std::move(extension)) {
    // Events hold the listeners weakly: those still queued when the context goes are dropped.
    std::weak_ptr<Listeners> target = listeners_;
    // Runs on the reporting thread, so it queues copies of both texts and leaves the listeners
    // alone.
    extension_->attach([&registry, target](const std::string& code, const std::string& level) {
        registry.enqueue([target, code, level] {
            // The locked pointer keeps the list alive even if a listener destroys the context.
            if (auto listeners = target.lock()) deliver(listeners, code, level);
        });
    });
}

ExtensionContext::~ExtensionContext() = default;

nlohmann::json ExtensionContext::call(const std::string& name, const nlohmann::json& args) {
    return extension_->call(name, args);
}

ExtensionContext::ListenerId ExtensionContext::addStatusListener(StatusListener listener) {
    const ListenerId id = listeners_->nextId++;
    listeners_->entries.emplace_back(id, std::move(listener));
    return id;
}

void ExtensionContext::removeStatusListener(ListenerId id) {
    auto& entries = listeners_->entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [id](const auto& entry) { return entry.first == id; }),
                  entries.end());
}

// A listener removed by an earlier one during this event is still called for it.
void ExtensionContext::deliver(const std::shared_ptr<Listeners>& listeners, const std::string& code,
                               const std::string& level) {
    // A copy, so that listeners may add or remove listeners while being called.
    const auto entries = listeners->entries;
    for (const auto& [id, listener] : entries) listener(code, level);
}

}  // namespace rt
