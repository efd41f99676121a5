#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/http/HttpRequest.h"
#include "server/http/HttpResponse.h"

namespace tolka::server {

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;
// Answers one request, from any thread; only the first call counts.
using HttpRespond = std::function<void(HttpResponse)>;
// A handler that may answer after it returns, from another thread (a write answered once its
// commit is durable). Its connection sleeps meanwhile, so the event thread serves others.
using HttpDeferredHandler = std::function<void(const HttpRequest&, HttpRespond)>;

// An event-driven HTTP/1.1 server: a pool of epoll threads serves many keep-alive
// connections, so a new client never waits behind idle phones.
class HttpServer {
  public:
    struct Options {
        std::string host = "127.0.0.1";
        uint16_t port = 8080;
        unsigned threads = 0;  // 0 = one per core
        std::size_t maxBodyBytes = 256 * 1024;
        unsigned connectionLimit = 4096;   // phones keep their connections open
        unsigned idleTimeoutSeconds = 30;  // an idle keep-alive connection is closed after this
        // What one client may hold; 0 turns a limit off (ConnectionGuard).
        unsigned connectionsPerAddress = 0;
        unsigned connectionReserve = 0;
        unsigned headerTimeoutSeconds = 0;
        unsigned bodyTimeoutSeconds = 0;
        unsigned maxQueryParameters = 0;
        // Peers exempt from the per-address limit, whose X-Forwarded-For names the client.
        std::vector<std::string> trustedAddresses;
        // The reply to a request refused before any handler sees it (conflicting lengths, too
        // many query parameters); by default the plain reason phrase.
        std::function<HttpResponse(int status, const std::string& why)> refusal;
        // 0: handlers run on the event threads, the fastest for quick handlers. More: handlers
        // run on a pool of that many threads, so that handlers waiting on a database across
        // the network overlap.
        unsigned handlerThreads = 0;
    };

    explicit HttpServer(Options options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Routes are registered before start(). A handler runs on one of the event threads and
    // sees HttpRequest::bodyTooLarge when an announced body was too large, bodyMalformed when a
    // form body could not be parsed; it answers with its own error. A chunked body that grows
    // past twice the limit closes the connection: the library can answer only before a body or
    // after it. A handler that throws answers 500 with a generic body.
    void route(const std::string& method, const std::string& path,
               HttpHandler handler);  // exact path
    // A handler that answers from memory at once (a health check): it runs on the event thread
    // even beside a handler pool, so it never waits behind handlers waiting on a database.
    void routeQuick(const std::string& method, const std::string& path, HttpHandler handler);
    void routePrefix(const std::string& method, const std::string& prefix,
                     HttpHandler handler);  // longest prefix wins
    void routeDeferred(const std::string& method, const std::string& path,
                       HttpDeferredHandler handler);  // exact path
    bool start(std::string* error);         // port 0 picks a free port; port() tells which
    void stop();
    uint16_t port() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tolka::server
