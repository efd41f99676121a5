#include "bench/server/GameRequests.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "bench/server/BlockingClient.h"

namespace tolka::bench {
namespace {

using nlohmann::json;

std::string formEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

json envelope(const std::string& flag, const GameAccount& account, json value) {
    json info = {{"flag", flag}, {"ucode", account.ucode}, {"pub", "ZAD"}, {"gid", "M0084"}};
    if (!account.token.empty()) info["token"] = account.token;
    return {{"info", std::move(info)}, {"value", std::move(value)}};
}

// The parsed reply when it is a success, else null.
json successful(const std::optional<BlockingClient::Answer>& answer) {
    if (!answer || answer->status != 200) return nullptr;
    json reply = json::parse(answer->body, nullptr, false);
    if (!reply.is_object() || reply.value("/info/errcode"_json_pointer, json()) != "TRUE") {
        return nullptr;
    }
    return reply;
}

}  // namespace

std::string getRequest(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

std::string actionRequest(const std::string& flag, const GameAccount& account, const json& value,
                          const std::string& path) {
    return actionRequest(envelope(flag, account, value), path);
}

std::string actionRequest(const json& envelope, const std::string& path) {
    const std::string body = "myObject=" + formEncode(envelope.dump());
    return "POST " + path +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
           "Content-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string loadRequest(const GameAccount& account) {
    return actionRequest(envelope("load", account, json::object()));
}

std::string startRequest(const GameAccount& account) {
    return actionRequest(envelope(
        "start", account, {{"play_type", 0}, {"item_price", 0}, {"full_time", 0}, {"plus", 0}}));
}

std::string saveRequest(const GameAccount& account, const std::string& requestId, int64_t score) {
    return actionRequest(envelope("save", account,
                                  {{"rid", requestId},
                                   {"level", 1},
                                   {"exp", 0},
                                   {"gold", 0},
                                   {"dayscore", score},
                                   {"stage", "suvstage"}}));
}

std::vector<GameAccount> createAccounts(uint16_t port, unsigned count, unsigned connections,
                                        std::string* error) {
    const auto run = std::chrono::steady_clock::now().time_since_epoch().count();
    std::vector<GameAccount> accounts(count);
    std::atomic<unsigned> nextIndex{0};
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    auto makeSome = [&] {
        BlockingClient client(port);
        for (unsigned i = nextIndex++; i < count && !failed; i = nextIndex++) {
            const json who = {{"id", "bench-" + std::to_string(run) + "-" + std::to_string(i)},
                              {"nick", "bench" + std::to_string(i)}};
            json reply = successful(client.exchange(actionRequest(envelope("ustate", {}, who))));
            GameAccount account;
            if (!reply.is_null()) {
                account = {reply.value("/info/ucode"_json_pointer, ""),
                           reply.value("/info/token"_json_pointer, "")};
                reply = successful(client.exchange(actionRequest(envelope("init", account, who))));
            }
            if (reply.is_null()) {
                std::lock_guard lock(errorLock);
                *error = "account " + std::to_string(i) + ": ustate or init refused";
                failed = true;
                return;
            }
            accounts[i] = account;
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::max(1u, connections); ++t) threads.emplace_back(makeSome);
    for (auto& thread : threads) thread.join();
    if (failed) return {};
    return accounts;
}

}  // namespace tolka::bench
