#pragma once

#include "server/actions/ActionTable.h"

namespace tolka::server {

// The outcome of a game: experience, gold, a best score and a quest clear. Each save carries a
// request id and is applied once; a repeat gets the stored reply.
class SaveAction {
  public:
    static void registerAll(ActionTable& table);

  private:
    static ActionReply save(ActionCall& call);
    static void applyScore(ActionCall& call, int playType);
    static void applyQuest(ActionCall& call, int playType, const std::string& rid);
};

}  // namespace tolka::server
