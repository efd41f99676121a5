#pragma once

#include "server/http/HttpRequest.h"
#include "server/http/HttpResponse.h"

namespace tolka::server {

// The two terms pages of the title screen. Without a LANG query both languages are on the
// page, Korean first, because the game's web viewer asks for the page without one.
HttpResponse termsOfServicePage(const HttpRequest& request);
HttpResponse privacyPolicyPage(const HttpRequest& request);

}  // namespace tolka::server
