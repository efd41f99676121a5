#pragma once

#include "server/actions/ActionTable.h"

namespace tolka::server {

// The server clock and events, attendance, friends found in the contacts, and the mailbox.
class SocialActions {
  public:
    static void registerAll(ActionTable& table);

  private:
    static ActionReply evt(ActionCall& call);
    static ActionReply attend(ActionCall& call);
    static ActionReply friendList(ActionCall& call);
    static ActionReply mailList(ActionCall& call);
    static ActionReply sendMail(ActionCall& call);
    static ActionReply getMail(ActionCall& call);
};

}  // namespace tolka::server
