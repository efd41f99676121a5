// tolka-bench-server: the HTTP layer alone, answering a trivial JSON reply on GET /bench/ping,
// a reply after 1 ms of waiting on GET /bench/wait (a database round trip, without the
// database) and the web pages, so the layer can be measured without the game's store.
//
//   tolka-bench-server --port P [--threads N] [--handler-threads N] [--seconds S]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "server/http/HttpServer.h"
#include "server/web/WebContent.h"

namespace {

volatile std::sig_atomic_t stopping = 0;

void onSignal(int) {
    stopping = 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tolka::server;
    HttpServer::Options options;
    double seconds = 600;  // a forgotten server still ends by itself
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--port") == 0) options.port = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--threads") == 0) options.threads = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--handler-threads") == 0) {
            options.handlerThreads = std::atoi(argv[i + 1]);
        }
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    }
    HttpServer server(options);
    server.route("GET", "/bench/ping",
                 [](const HttpRequest&) { return HttpResponse::json(R"({"status":"ok"})"); });
    server.route("GET", "/bench/wait", [](const HttpRequest&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return HttpResponse::json(R"({"status":"ok"})");
    });
    registerWebRoutes(server, WebOptions{});
    std::string error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "tolka-bench-server: %s\n", error.c_str());
        return 1;
    }
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    std::printf("listening on %u\n", server.port());
    std::fflush(stdout);
    for (double waited = 0; !stopping && waited < seconds; waited += 0.1) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    server.stop();
    return 0;
}
