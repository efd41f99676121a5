#pragma once

#include <vector>

#include "server/http/HttpRequest.h"
#include "server/http/HttpResponse.h"
#include "server/web/WebContent.h"

namespace tolka::server {

// The game's notice board, opened from the settings popup as a form POST with the game id
// (sgcode) and the player's customer number (app_custno). Every echoed value is escaped.
HttpResponse boardPage(const HttpRequest& request, const std::vector<WebNotice>& notices,
                       const std::string& supportContact);

}  // namespace tolka::server
