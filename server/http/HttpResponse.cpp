/*
 * Builds replies through one helper; the named factories differ only in media type, and error() is
 * a text reply made from the status alone.
 */
#include "server/http/HttpResponse.h"

#include <microhttpd.h>

namespace tolka::server {
namespace {

// The strings come by value and are moved on, so a large body is not copied here.
HttpResponse make(std::string contentType, std::string body, int status) {
    HttpResponse response;
    response.status = status;
    response.contentType = std::move(contentType);
    response.body = std::move(body);
    return response;
}

}  // namespace

HttpResponse HttpResponse::json(std::string body, int status) {
    return make("application/json; charset=utf-8", std::move(body), status);
}

HttpResponse HttpResponse::html(std::string body, int status) {
    return make("text/html; charset=utf-8", std::move(body), status);
}

HttpResponse HttpResponse::text(std::string body, int status) {
    return make("text/plain; charset=utf-8", std::move(body), status);
}

HttpResponse HttpResponse::error(int status) {
    const char* reason = MHD_get_reason_phrase_for(static_cast<unsigned>(status));
    // A std::string must not be built from null, hence the test before the fallback; 404 gives
    // "Not Found" and a newline.
    std::string phrase = reason != nullptr && *reason != '\0' ? reason : "Error";
    return text(phrase + "\n", status);
}

}  // namespace tolka::server
