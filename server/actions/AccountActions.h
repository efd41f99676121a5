#pragma once

#include "server/actions/ActionTable.h"

namespace tolka::server {

// First login, account creation and reset, the whole record, the phone number and nickname.
class AccountActions {
  public:
    static void registerAll(ActionTable& table);

  private:
    static ActionReply ustate(ActionCall& call);
    static ActionReply init(ActionCall& call);
    static ActionReply load(ActionCall& call);
    static ActionReply userupdt(ActionCall& call);
};

}  // namespace tolka::server
