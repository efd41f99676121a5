// tolka-bench-server: the HTTP layer alone, answering a trivial JSON reply on GET /bench/ping,
// a reply after 1 ms of waiting on GET /bench/wait (a database round trip, without the
// database) and the web pages, so the layer can be measured without the game's store. The
// action path answers as the game server does without the action: the form read, a reply of
// the size of a "load" with its headers, and the request's log line (on standard output).
//
//   tolka-bench-server --port P [--threads N] [--handler-threads N] [--seconds S]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <iostream>

#include "server/app/RequestLog.h"
#include "server/http/HttpServer.h"
#include "server/web/WebContent.h"

namespace {

volatile std::sig_atomic_t stopping = 0;

// What "load" answers for a new account, byte for byte in size.
constexpr const char* kLoadReply =
    R"({"info":{"errcode":"TRUE","svrtime":1798207911,"ucode":"000000001"},"result":{)"
    R"("char_level":"100000000000000000000000","exp":0,"full_time":0,"gold":3000,"item0":0,)"
    R"("item1":0,"item2":0,"item3":0,"item4":0,"item5":0,"item6":0,"item7":0,"level":1,)"
    R"("mobile":"","plus":0,"quest":[],"ruby":10,"slot0":0,"slot1":-2,"stage0":0,"stage1":0,)"
    R"("stage2":0,"stage3":0,"stage4":0,"stage5":0,"stage6":0,"stage7":0,"stage8":0,)"
    R"("stage9":0,"suvstage":0}})";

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
    RequestLog log(std::cout);
    server.routeDeferred(
        "POST", "/android/Tolka/item_action_v1.1.php",
        [&log](const HttpRequest& request, HttpRespond respond) {
            const auto started = std::chrono::steady_clock::now();
            const bool read = !request.bodyMalformed && request.form.count("myObject") != 0;
            auto response = HttpResponse::json(read ? kLoadReply : R"({"info":{}})", read ? 200 : 400);
            response.headers.emplace_back("Cache-Control", "no-store");
            log.write({request.remoteAddress, request.method, request.path, response.status,
                       "load", "000000001", read ? "TRUE" : "E_FORMAT",
                       std::chrono::steady_clock::now() - started});
            respond(std::move(response));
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
