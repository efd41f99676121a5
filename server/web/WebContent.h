#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "server/http/HttpServer.h"

namespace tolka::server {

// One notice of the board page; plain text, escaped when shown.
struct WebNotice {
    std::string date;  // e.g. 2026-12-23
    std::string title;
    std::string text;
};

struct WebOptions {
    std::filesystem::path pictureDir;  // house-ad and promotion pictures
    std::string gameServerBase;        // e.g. http://127.0.0.1:8080; "" for root-relative links
    // The board's notices, newest first; without it the board shows a welcome notice.
    std::function<std::vector<WebNotice>()> notices;
    std::string supportContact;  // how players reach the studio, shown on the board
    std::filesystem::path clientDir;  // the browser build of the game; "" serves none
};

// The URL prefix under which the files of WebOptions::pictureDir are served.
inline constexpr const char* kPicturePrefix = "/minigame/img/";

// The URL prefix of the browser build of the game (same origin as the game endpoints).
inline constexpr const char* kClientPrefix = "/play/";

// Terms pages, the more-games page, the board page and the picture folder:
//   GET  /android/Tolka/terms1.html, /android/Tolka/terms2.html   [?LANG=ko|en]
//   GET  /minigame/moregames.html and /                            ?LANG=ko|en
//   POST /minigame/board.html (form sgcode, app_custno), also GET with the same query keys
//   GET  /minigame/img/<name>   name of [A-Za-z0-9_.-], a picture extension
//   GET  /play/, /play/<name>   the browser build, when WebOptions::clientDir is set
void registerWebRoutes(HttpServer& server, const WebOptions& options);

}  // namespace tolka::server
