#pragma once

#include "server/app/RequestLog.h"
#include "server/http/HttpServer.h"
#include "server/store/Store.h"

namespace tolka::server {

// The push registry (/and_gcm/inputUser.php) and the promotion click log
// (/minigame/house_icon_log.php). Both answer a small JSON object that phones ignore.
class PromotionRoutes {
  public:
    PromotionRoutes(Store& store, RequestLog& log) : store_(store), log_(log) {}
    void registerOn(HttpServer& server);

    static constexpr const char* kPushPath = "/and_gcm/inputUser.php";
    static constexpr const char* kClickPath = "/minigame/house_icon_log.php";

  private:
    HttpResponse push(const HttpRequest& request) const;
    HttpResponse click(const HttpRequest& request) const;

    Store& store_;
    RequestLog& log_;
};

}  // namespace tolka::server
