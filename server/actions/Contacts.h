#pragma once

#include <string>
#include <vector>

#include "server/actions/ActionCall.h"

namespace tolka::server {

// The phone numbers of a player's contacts as friend_list and the friend rankings send them
// (field "friend"): whole ten-digit numbers, each once. A list longer than a phone's contacts,
// or more lookups a minute than a player makes, is refused, so the player base cannot be
// combed for numbers.
class Contacts {
  public:
    static std::vector<std::string> numbers(ActionCall& call);
};

}  // namespace tolka::server
