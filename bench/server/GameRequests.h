#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tolka::bench {

// Raw requests as the game client sends them to the action endpoint.
std::string getRequest(const std::string& target);
std::string actionRequest(const nlohmann::json& envelope);
std::string loadRequest(const std::string& ucode);
// A survival game with no new best and no gold change, so the account stays as it is.
std::string saveRequest(const std::string& ucode);

// Creates accounts through "ustate" and "init" over one connection; their customer numbers.
// Stops at the first refusal and says why in error.
std::vector<std::string> createAccounts(uint16_t port, unsigned count, std::string* error);

}  // namespace tolka::bench
