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

constexpr const char* kActionPath = "/android/Tolka/item_action_v1.1.php?ran=0.5";
constexpr const char* kFriendListPath = "/android/Tolka/friend_list.php";

// Raw requests as the game client sends them to the action endpoint.
std::string getRequest(const std::string& target);
std::string actionRequest(const nlohmann::json& envelope, const std::string& path = kActionPath);
// The action `flag` of the account (no account for "ustate") with its value.
std::string actionRequest(const std::string& flag, const GameAccount& account,
                          const nlohmann::json& value, const std::string& path = kActionPath);
std::string loadRequest(const GameAccount& account);
// A survival game without items: "start" pays one strawberry, "save" closes the game with
// no new best and no gold change.
std::string startRequest(const GameAccount& account);
std::string saveRequest(const GameAccount& account, const std::string& requestId,
                        int64_t score = 0);

// Creates accounts through "ustate" and "init" on several connections at once. Stops at the
// first refusal and says why in error.
std::vector<GameAccount> createAccounts(uint16_t port, unsigned count, unsigned connections,
                                        std::string* error);

}  // namespace tolka::bench
