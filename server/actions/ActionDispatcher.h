#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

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
    // Serves the game's actions, or the table given (the game's, with more actions beside).
    ActionDispatcher(Store& store, const GameRules& rules, ActionTable table = gameActions());

    static ActionTable gameActions();

    // The reply text, given to `answer` once a write is committed (on the store's thread) or at
    // once for a read or a refusal. context.outcome, when set, must live until then.
    using Answer = std::function<void(std::string reply)>;
    void handleLater(std::string_view envelopeJson, const ActionContext& context,
                     Answer answer) const;
    // The same, waiting for the reply.
    std::string handle(std::string_view envelopeJson, const ActionContext& context) const;

    // The text sent for a reply: its result, then "info" with the code, the server time, the
    // customer number when known and the new token or the message when there is one.
    static std::string replyText(ActionReply reply, const std::string& ucode, int64_t now);
    // The reply for a request that never reached an action (no form, no envelope, too large).
    static std::string failure(const char* code, const std::string& message, int64_t now);

  private:
    struct Call;
    void begin(Call& call) const;
    void runInside(Call& call, StoreTx& tx) const;
    void finish(Call& call, std::exception_ptr error) const;

    Store& store_;
    const GameRules& rules_;
    ActionTable table_;
    mutable ActionLimits limits_;  // thread safe
};

}  // namespace tolka::server
