#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tolka::bench {

// An account made for a benchmark run: its customer number and session token.
struct GameAccount {
    std::string ucode;
    std::string token;
};

// Raw requests as the game client sends them to the action endpoint.
std::string getRequest(const std::string& target);
std::string actionRequest(const nlohmann::json& envelope);
std::string loadRequest(const GameAccount& account);
// A survival game without items: "start" pays one strawberry, "save" closes the game with
// no new best and no gold change.
std::string startRequest(const GameAccount& account);
std::string saveRequest(const GameAccount& account, const std::string& requestId);

// Creates accounts through "ustate" and "init" on several connections at once. Stops at the
// first refusal and says why in error.
std::vector<GameAccount> createAccounts(uint16_t port, unsigned count, unsigned connections,
                                        std::string* error);

}  // namespace tolka::bench
