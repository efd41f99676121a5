#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "server/actions/ActionDispatcher.h"

namespace tolka::server::test {

// The reply to an envelope, both as the text a phone sends and reads.
nlohmann::json dispatch(const ActionDispatcher& dispatcher, const nlohmann::json& envelope,
                        const ActionContext& context);

// A player's device talking to the dispatcher directly: it keeps the customer number and the
// session token of its login and puts them into every envelope, as the client does.
class GameClient {
  public:
    GameClient(const ActionDispatcher& dispatcher, int64_t& clock)
        : dispatcher_(dispatcher), clock_(clock) {}

    // "ustate" (and "init" for a new account); returns the ustate reply.
    nlohmann::json login(const std::string& deviceId, const std::string& nick);
    nlohmann::json call(const std::string& flag,
                        const nlohmann::json& value = nlohmann::json::object(),
                        Endpoint endpoint = Endpoint::Action) const;
    // The reply's result member, after checking that errcode is TRUE.
    nlohmann::json ok(const std::string& flag,
                      const nlohmann::json& value = nlohmann::json::object(),
                      Endpoint endpoint = Endpoint::Action) const;

    const std::string& custno() const { return custno_; }
    const std::string& token() const { return token_; }
    void setToken(const std::string& token) { token_ = token; }
    int64_t id() const { return std::stoll(custno_); }

  private:
    const ActionDispatcher& dispatcher_;
    int64_t& clock_;
    std::string custno_;
    std::string token_;
};

}  // namespace tolka::server::test
