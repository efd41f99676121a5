#include "bench/server/GameRequests.h"

#include <chrono>

#include "bench/server/BlockingClient.h"

namespace tolka::bench {
namespace {

using nlohmann::json;

constexpr const char* kActionPath = "/android/Tolka/item_action_v1.1.php?ran=0.5";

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

json envelope(const std::string& flag, const std::string& ucode, json value) {
    return {{"info", {{"flag", flag}, {"ucode", ucode}, {"pub", "ZAD"}, {"gid", "M0084"}}},
            {"value", std::move(value)}};
}

bool succeeded(const std::optional<BlockingClient::Answer>& answer, json* reply) {
    if (!answer || answer->status != 200) return false;
    *reply = json::parse(answer->body, nullptr, false);
    return reply->is_object() && reply->value("/info/errcode"_json_pointer, "") == "TRUE";
}

}  // namespace

std::string getRequest(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

std::string actionRequest(const json& envelope) {
    const std::string body = "myObject=" + formEncode(envelope.dump());
    return std::string("POST ") + kActionPath +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
           "Content-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string loadRequest(const std::string& ucode) {
    return actionRequest(envelope("load", ucode, json::object()));
}

std::string saveRequest(const std::string& ucode) {
    return actionRequest(
        envelope("save", ucode,
                 {{"level", 1}, {"exp", 0}, {"gold", 0}, {"dayscore", 0}, {"stage", "suvstage"}}));
}

std::vector<std::string> createAccounts(uint16_t port, unsigned count, std::string* error) {
    BlockingClient client(port);
    std::vector<std::string> accounts;
    const auto run = std::chrono::steady_clock::now().time_since_epoch().count();
    for (unsigned i = 0; i < count; ++i) {
        const json who = {{"id", "bench-" + std::to_string(run) + "-" + std::to_string(i)},
                          {"nick", "bench" + std::to_string(i)}};
        json reply;
        if (!succeeded(client.exchange(actionRequest(envelope("ustate", "", who))), &reply)) {
            *error = "ustate refused: " + reply.dump();
            break;
        }
        const std::string ucode = reply.value("/info/ucode"_json_pointer, "");
        if (reply.value("/result/user_state"_json_pointer, -1) == 0 &&
            !succeeded(client.exchange(actionRequest(envelope("init", ucode, who))), &reply)) {
            *error = "init refused: " + reply.dump();
            break;
        }
        accounts.push_back(ucode);
    }
    return accounts;
}

}  // namespace tolka::bench
