// Fuzzes the action envelope and every action's fields: the input is the JSON of myObject,
// served by the real dispatcher on a real SQLite store. An envelope without a token gets the
// customer number and token of a prepared account, so the fields reach the actions.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "server/actions/ActionDispatcher.h"
#include "server/actions/GameRules.h"
#include "server/config/Settings.h"
#include "server/store/Store.h"

namespace {

using namespace tolka::server;

struct Fixture {
    std::unique_ptr<Store> store;
    std::unique_ptr<GameRules> rules;
    std::unique_ptr<ActionDispatcher> dispatcher;
    std::string ucode, token;

    Fixture() {
        const auto path = std::filesystem::temp_directory_path() /
                          ("tolka-fuzz-envelope-" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(path);
        store = openStore("sqlite:" + path.string(), 2);
        rules = std::make_unique<GameRules>(Settings());
        dispatcher = std::make_unique<ActionDispatcher>(*store, *rules);
        ActionContext context;
        context.now = 1797994800;
        auto reply = nlohmann::json::parse(dispatcher->handle(
            R"({"info":{"flag":"ustate"},"value":{"id":"fuzz-device","nick":"fuzz"}})", context));
        ucode = reply["info"].value("ucode", "");
        token = reply["info"].value("token", "");
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fixture& f = fixture();
    std::string text(reinterpret_cast<const char*>(data), size);
    auto envelope = nlohmann::json::parse(text, nullptr, false);
    if (envelope.is_object() && envelope.contains("info") && envelope["info"].is_object() &&
        !envelope["info"].contains("token")) {
        envelope["info"]["ucode"] = f.ucode;
        envelope["info"]["token"] = f.token;
        text = envelope.dump();
    }
    ActionContext context;
    context.now = 1797994800 + static_cast<int64_t>(size);
    std::string flag;
    if (envelope.is_object() && envelope.contains("info") && envelope["info"].is_object() &&
        envelope["info"].contains("flag") && envelope["info"]["flag"].is_string())
        flag = envelope["info"]["flag"].get<std::string>();
    context.endpoint = flag == "friend_list" ? Endpoint::FriendList
                       : flag == "verchk"    ? Endpoint::Version
                                             : Endpoint::Action;
    const std::string reply = f.dispatcher->handle(text, context);
    // Whatever came in, the answer is a JSON object with an error code.
    auto parsed = nlohmann::json::parse(reply, nullptr, false);
    if (!parsed.is_object() || !parsed["info"].is_object() ||
        !parsed["info"]["errcode"].is_string())
        __builtin_trap();
    return 0;
}
