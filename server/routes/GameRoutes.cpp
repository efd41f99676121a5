#include "server/routes/GameRoutes.h"

#include "server/actions/ActionReply.h"

namespace tolka::server {

GameRoutes::GameRoutes(const ActionDispatcher& dispatcher, Store& store, RequestLog& log,
                       Clock clock)
    : dispatcher_(dispatcher),
      store_(store),
      log_(log),
      clock_(std::move(clock)),
      healthyReply_(nlohmann::json{{"status", "ok"}, {"store", store.kind()}}.dump()) {}

void GameRoutes::registerOn(HttpServer& server) {
    server.route("POST", kActionPath,
                 [this](const HttpRequest& r) { return serveEnvelope(r, Endpoint::Action); });
    server.route("POST", kFriendListPath,
                 [this](const HttpRequest& r) { return serveEnvelope(r, Endpoint::FriendList); });
    server.route("POST", kVersionPath,
                 [this](const HttpRequest& r) { return serveEnvelope(r, Endpoint::Version); });
    server.route("GET", "/health", [this](const HttpRequest& r) { return health(r); });
}

HttpResponse GameRoutes::serveEnvelope(const HttpRequest& request, Endpoint endpoint) const {
    auto started = std::chrono::steady_clock::now();
    int64_t now = clock_();
    ActionContext::Outcome outcome;
    std::string body;
    auto refuse = [&](const char* code, const std::string& message) {
        outcome.errcode = code;
        body = ActionDispatcher::failure(code, message, now).dump();
    };
    bool form = request.contentType == "application/x-www-form-urlencoded" ||
                request.contentType == "multipart/form-data";
    auto envelope = request.form.find("myObject");
    if (request.bodyTooLarge) {
        refuse(errcode::kTooLarge, "the request is too large");
    } else if (!form) {
        refuse(errcode::kFormat, "the body is not a form");
    } else if (request.bodyMalformed) {
        refuse(errcode::kFormat, "the form could not be read");
    } else if (envelope == request.form.end()) {
        refuse(errcode::kFormat, "the form has no myObject field");
    } else {
        ActionContext context;
        context.now = now;
        context.endpoint = endpoint;
        context.remoteAddress = request.remoteAddress;
        context.outcome = &outcome;
        body = dispatcher_.handle(envelope->second, context);
    }
    auto response = HttpResponse::json(std::move(body));
    response.headers.emplace_back("Cache-Control", "no-store");
    log_.write({request.remoteAddress, request.method, request.path, response.status, outcome.flag,
                outcome.ucode, outcome.errcode, std::chrono::steady_clock::now() - started});
    return response;
}

HttpResponse GameRoutes::health(const HttpRequest&) const {
    // No database work here: the store checks itself at most once a second.
    if (!store_.health().ok) return HttpResponse::json(R"({"status":"unavailable"})", 503);
    return HttpResponse::json(healthyReply_);
}

}  // namespace tolka::server
