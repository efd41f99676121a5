#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "server/actions/ActionContext.h"
#include "server/actions/ActionLimits.h"
#include "server/actions/ActionTable.h"
#include "server/actions/GameRules.h"
#include "server/store/Store.h"

namespace tolka::server {

// Serves one request envelope: finds the action by info.flag, checks the caller's customer
// number and session token, runs the action in one transaction and builds the reply. A refused
// or broken request changes nothing. Thread safe; callable without HTTP.
class ActionDispatcher {
  public:
    ActionDispatcher(Store& store, const GameRules& rules);

    std::string handle(const std::string& envelopeJson, const ActionContext& context) const;
    nlohmann::json handle(const nlohmann::json& envelope, const ActionContext& context) const;

    // The reply for a request that never reached an action (no form, no envelope, too large).
    static nlohmann::json failure(const char* code, const std::string& message, int64_t now);

  private:
    // The reply to an envelope, ucode set to the caller's customer number when known.
    ActionReply answer(const nlohmann::json& envelope, const ActionContext& context,
                       std::string& ucode) const;
    ActionReply serve(const ActionEntry& entry, const nlohmann::json& info,
                      const nlohmann::json& value, const ActionContext& context,
                      std::string& ucode) const;

    Store& store_;
    const GameRules& rules_;
    ActionTable table_;
    mutable ActionLimits limits_;  // thread safe
};

}  // namespace tolka::server
