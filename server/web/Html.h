#pragma once

#include <optional>
#include <string>

#include "server/http/HttpRequest.h"
#include "server/http/HttpResponse.h"

namespace tolka::server {

enum class PageLanguage { Korean, English };

// Text made safe to place in HTML, inside elements and quoted attributes alike.
std::string escapeHtml(const std::string& text);

// The LANG query as the client sends it ("ko" or "en"); nothing for any other value.
std::optional<PageLanguage> requestedLanguage(const HttpRequest& request);

// The LANG query, else the browser's preferred language, else English.
PageLanguage pageLanguage(const HttpRequest& request);

// A whole UTF-8 page sized for a phone, around body (already HTML).
HttpResponse htmlPage(PageLanguage language, const std::string& title, const std::string& body);

}  // namespace tolka::server
