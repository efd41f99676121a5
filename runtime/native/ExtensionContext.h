#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "runtime/native/Extension.h"

namespace rt {

// The game's handle on one native extension: named calls with a return value, and status events
// (code, level) delivered to listeners from ExtensionRegistry::poll().
class ExtensionRegistry;

// The registry outlives its contexts: it is the runtime's, and contexts belong to the game.
class ExtensionContext {
  public:
    using ListenerId = std::uint64_t;
    // Receives a status event: code and level text.
    using StatusListener = std::function<void(const std::string& code, const std::string& level)>;

    // A context for id; none when this platform has no implementation of it.
    static std::unique_ptr<ExtensionContext> create(ExtensionRegistry& registry,
                                                    const std::string& id);

    ~ExtensionContext();
    ExtensionContext(const ExtensionContext&) = delete;
    ExtensionContext& operator=(const ExtensionContext&) = delete;

    // The extension id the context was made for.
    const std::string& id() const { return id_; }
    // Calls the named native function with the arguments and returns its result.
    nlohmann::json call(const std::string& name,
                        const nlohmann::json& args = nlohmann::json::array());
    // Adds a status listener; the id removes it again.
    ListenerId addStatusListener(StatusListener listener);
    // Removes a status listener; unknown ids are ignored.
    void removeStatusListener(ListenerId id);

  private:
    struct Listeners {
        ListenerId nextId = 1;
        std::vector<std::pair<ListenerId, StatusListener>> entries;
    };

    ExtensionContext(ExtensionRegistry& registry, std::string id,
                     std::unique_ptr<Extension> extension);
    static void deliver(const std::shared_ptr<Listeners>& listeners, const std::string& code,
                        const std::string& level);

    std::string id_;
    std::shared_ptr<Listeners> listeners_;
    std::unique_ptr<Extension> extension_;
};

}  // namespace rt
