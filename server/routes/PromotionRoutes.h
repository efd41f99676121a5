#pragma once

#include "server/app/RequestLog.h"
#include "server/config/Settings.h"
#include "server/http/HttpServer.h"
#include "server/store/Store.h"
#include "server/util/AddressLimiter.h"

namespace tolka::server {

// The push registry (/and_gcm/inputUser.php) and the promotion click log
// (/minigame/house_icon_log.php). Both answer a small JSON object that phones ignore. Neither
// needs a login, so each is paced per address and bounded: one registration per device of
// this game's push app with an id of a real id's size, and a click log that keeps its newest
// rows.
class PromotionRoutes {
  public:
    PromotionRoutes(Store& store, RequestLog& log, const Settings& settings);
    void registerOn(HttpServer& server);

    static constexpr const char* kPushPath = "/and_gcm/inputUser.php";
    static constexpr const char* kClickPath = "/minigame/house_icon_log.php";

  private:
    HttpResponse push(const HttpRequest& request) const;
    HttpResponse click(const HttpRequest& request) const;

    Store& store_;
    RequestLog& log_;
    std::string pushApp_;
    LimitSettings limits_;
    mutable AddressLimiter pushRate_;
    mutable AddressLimiter clickRate_;
};

}  // namespace tolka::server
