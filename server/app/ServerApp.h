#pragma once

#include <memory>
#include <string>

#include "server/actions/ActionDispatcher.h"
#include "server/actions/GameRules.h"
#include "server/app/RequestLog.h"
#include "server/app/ServerOptions.h"
#include "server/http/HttpServer.h"
#include "server/pictures/ProfilePictures.h"
#include "server/routes/GameRoutes.h"
#include "server/routes/OfferwallRoutes.h"
#include "server/routes/PictureRoutes.h"
#include "server/routes/PromotionRoutes.h"
#include "server/store/Store.h"

namespace tolka::server {

// The whole server: settings, store, dispatcher and every route on one HTTP server.
class ServerApp {
  public:
    // Reads the settings and opens the store; throws with a message when either fails.
    explicit ServerApp(const ServerOptions& options, std::ostream& log);
    ~ServerApp();

    bool start(std::string* error);
    void stop();
    uint16_t port() const { return http_->port(); }
    Store& store() { return *store_; }
    // Writes out the request log's lines queued so far.
    void flushLog() { log_.flush(); }
    const GameRules& rules() const { return *rules_; }
    // Serves until SIGINT or SIGTERM.
    int runUntilSignalled();

    static Settings loadSettings(const ServerOptions& options);

  private:
    ServerOptions options_;
    std::unique_ptr<GameRules> rules_;
    std::unique_ptr<Store> store_;
    RequestLog log_;
    std::unique_ptr<ActionDispatcher> dispatcher_;
    std::unique_ptr<ProfilePictures> pictures_;
    std::unique_ptr<GameRoutes> gameRoutes_;
    std::unique_ptr<PictureRoutes> pictureRoutes_;
    std::unique_ptr<PromotionRoutes> promotionRoutes_;
    std::unique_ptr<OfferwallRoutes> offerwallRoutes_;
    std::unique_ptr<HttpServer> http_;
};

}  // namespace tolka::server
