#pragma once

#include <filesystem>
#include <string>

#include "server/http/HttpServer.h"

namespace tolka::server {

struct WebOptions {
    std::filesystem::path pictureDir;  // house-ad and promotion pictures
    std::string gameServerBase;        // e.g. http://127.0.0.1:8080
};

// Terms pages, the more-games page, the board page and the picture folder.
void registerWebRoutes(HttpServer& server, const WebOptions& options);

}  // namespace tolka::server
