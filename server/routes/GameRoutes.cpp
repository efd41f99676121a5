/*
 * Connects the game's HTTP endpoints to the action dispatcher. registerOn ties three POST paths to
 * serveEnvelope, which checks the form and passes its myObject text to handleLater; the answer may
 * come after serveEnvelope has returned. A shared Answering keeps the log line, the start time and
 * the respond function alive until then. Refused and dispatched requests both end in the same
 * answer lambda, which logs and then responds.
 */
#include "server/routes/GameRoutes.h"

#include "server/actions/ActionReply.h"
#include "server/util/JsonWriter.h"

namespace tolka::server {

GameRoutes::GameRoutes(const ActionDispatcher& dispatcher, Store& store, RequestLog& log,
                       Clock clock)
    : dispatcher_(dispatcher),
      store_(store),
      log_(log),
      clock_(std::move(clock)),
      healthyReply_(JsonWriter()
                        .beginObject()
                        .member("status", "ok")
                        .member("store", store.kind())
                        .endObject()
                        .release()) {}

void GameRoutes::registerOn(HttpServer& server) {
    for (auto [path, endpoint] : {std::pair{kActionPath, Endpoint::Action},
                                  std::pair{kFriendListPath, Endpoint::FriendList},
                                  std::pair{kVersionPath, Endpoint::Version}}) {
        // The handler keeps this, so the object must outlive the server's routes. endpoint is
        // copied by an init-capture because a C++17 lambda cannot capture a structured binding
        // directly.
        server.routeDeferred(
            "POST", path, [this, endpoint = endpoint](const HttpRequest& r, HttpRespond respond) {
                serveEnvelope(r, endpoint, std::move(respond));
            });
    }
    server.routeQuick("GET", "/health", [this](const HttpRequest& r) { return health(r); });
}

namespace {

// What the request's log line needs until its answer, which may come after the request is gone.
struct Answering {
    RequestLog::Entry line;
    std::chrono::steady_clock::time_point started;
    ActionContext::Outcome outcome;
    HttpRespond respond;
};

}  // namespace

void GameRoutes::serveEnvelope(const HttpRequest& request, Endpoint endpoint,
                               HttpRespond respond) const {
    auto answering = std::make_shared<Answering>();
    answering->started = std::chrono::steady_clock::now();
    answering->line.remoteAddress = request.remoteAddress;
    answering->line.method = request.method;
    answering->line.path = request.path;
    answering->respond = std::move(respond);
    // Must run only once, as it moves the outcome and the log line out of answering. Because it
    // holds the shared pointer, it also keeps context.outcome valid for as long as the dispatcher
    // keeps the lambda.
    auto answer = [this, answering](std::string body) {
        auto response = HttpResponse::json(std::move(body));
        response.headers.emplace_back("Cache-Control", "no-store");
        RequestLog::Entry& line = answering->line;
        line.status = response.status;
        line.flag = std::move(answering->outcome.flag);
        line.ucode = std::move(answering->outcome.ucode);
        line.errcode = std::move(answering->outcome.errcode);
        line.elapsed = std::chrono::steady_clock::now() - answering->started;
        log_.write(std::move(line));
        answering->respond(std::move(response));
    };
    int64_t now = clock_();
    auto refuse = [&](const char* code, const std::string& message) {
        // The code must be in the outcome before answer() moves it to the log line.
        answering->outcome.errcode = code;
        answer(ActionDispatcher::failure(code, message, now));
    };
    bool form = request.contentType == "application/x-www-form-urlencoded" ||
                request.contentType == "multipart/form-data";
    auto envelope = request.form.find("myObject");
    // The first test that matches names the error: a body that is too large and also no form is
    // answered with kTooLarge.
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
        // What is written here before the answer runs ends up in the request's log line.
        context.outcome = &answering->outcome;
        dispatcher_.handleLater(envelope->second, context, std::move(answer));
    }
}

HttpResponse GameRoutes::health(const HttpRequest&) const {
    // No database work here: the store checks itself at most once a second.
    if (!store_.health().ok) return HttpResponse::json(R"({"status":"unavailable"})", 503);
    // Built once in the constructor, so a check needs no JSON work.
    return HttpResponse::json(healthyReply_);
}

}  // namespace tolka::server
