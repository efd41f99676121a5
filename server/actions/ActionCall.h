#pragma once

#include "server/actions/ActionContext.h"
#include "server/actions/ActionLimits.h"
#include "server/actions/GameRules.h"
#include "server/actions/RequestFields.h"
#include "server/store/StoreTx.h"

namespace tolka::server {

// One action being served inside its transaction.
struct ActionCall {
    StoreTx& tx;
    Account* account;  // the caller's locked account; null for actions without one
    const RequestFields& value;
    const ActionContext& context;
    const GameRules& rules;
    ActionLimits& limits;

    int64_t now() const { return context.now; }
    Account& me() const { return *account; }
};

}  // namespace tolka::server
