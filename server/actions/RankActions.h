#pragma once

#include <string>

#include "server/actions/ActionTable.h"

namespace tolka::server {

// The weekly survival ranking and the all-time mission stage rankings, of everyone (with the
// player's own rank) and among friends.
class RankActions {
  public:
    static void registerAll(ActionTable& table);

  private:
    static ActionReply everyone(ActionCall& call, const std::string& flag,
                                const std::string& board);
    static ActionReply friends(ActionCall& call, const std::string& flag, const std::string& board);
    static std::string weekOf(const ActionCall& call);
    static std::string stageOf(const ActionCall& call);
};

}  // namespace tolka::server
