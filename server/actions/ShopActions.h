#pragma once

#include "server/actions/ActionTable.h"

namespace tolka::server {

// Spending and exchanging: starting a game, continuing, strawberries, the second character
// slot, draws, equipping, the gold exchange and the ruby count.
class ShopActions {
  public:
    static void registerAll(ActionTable& table);

  private:
    static ActionReply start(ActionCall& call);
    static ActionReply continueGame(ActionCall& call);
    static ActionReply berry(ActionCall& call);
    static ActionReply onoffBerry(ActionCall& call);
    static ActionReply buySlot(ActionCall& call);
    static ActionReply buyChar(ActionCall& call);
    static ActionReply usedChar(ActionCall& call);
    static ActionReply charge(ActionCall& call);
    static ActionReply rubyInfo(ActionCall& call);
};

}  // namespace tolka::server
