#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "server/app/ServerOptions.h"

namespace tolka::server {

// `tolka-server admin ...`: notices and events, gifts, the newest version, house ads and
// promotions, a player's record and ledger. Works on the same database as the server.
class AdminCommand {
  public:
    static int run(const ServerOptions& options, std::ostream& out, std::ostream& err);
    static const char* help();
};

}  // namespace tolka::server
