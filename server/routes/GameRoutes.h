#pragma once

#include <functional>

#include "server/actions/ActionDispatcher.h"
#include "server/app/RequestLog.h"
#include "server/http/HttpServer.h"

namespace tolka::server {

// The HTTP side of the actions: the action, friend-list and version endpoints (form field
// myObject holding the envelope) and the health check.
class GameRoutes {
  public:
    using Clock = std::function<int64_t()>;  // server time in seconds

    GameRoutes(const ActionDispatcher& dispatcher, Store& store, RequestLog& log, Clock clock);
    void registerOn(HttpServer& server);

    static constexpr const char* kActionPath = "/android/Tolka/item_action_v1.1.php";
    static constexpr const char* kFriendListPath = "/android/Tolka/friend_list.php";
    static constexpr const char* kVersionPath = "/minigame/game_action6.php";

  private:
    void serveEnvelope(const HttpRequest& request, Endpoint endpoint, HttpRespond respond) const;
    HttpResponse health(const HttpRequest& request) const;

    const ActionDispatcher& dispatcher_;
    Store& store_;
    RequestLog& log_;
    Clock clock_;
    std::string healthyReply_;
};

}  // namespace tolka::server
