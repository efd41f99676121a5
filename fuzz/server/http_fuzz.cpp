// Fuzzes the HTTP layer as a phone reaches it: the input is the raw bytes of a request (a form
// body, a multipart upload, a chunked body, broken heads...) sent to a real tolka-server on a
// loopback port, on SQLite. The server must answer or close, and keep serving.
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "bench/server/BlockingClient.h"
#include "server/app/ServerApp.h"

namespace {

using namespace tolka::server;

struct Fixture {
    std::ostringstream log;
    std::unique_ptr<ServerApp> app;

    Fixture() {
        // As a server is run: connections are bounded by the file limit.
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
        const auto dir = std::filesystem::temp_directory_path() /
                         ("tolka-fuzz-http-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ServerOptions options;
        options.port = 0;
        options.db = "sqlite:" + (dir / "tolka.db").string();
        options.dataDir = dir;
        app = std::make_unique<ServerApp>(options, log);
        std::string error;
        if (!app->start(&error)) __builtin_trap();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Sends the bytes, reads until the server closes or goes quiet; false when it cannot connect.
bool exchange(uint16_t port, const std::string& bytes) {
    const int fd = tolka::bench::connectLoopback(port, 50);
    if (fd < 0) return false;
    send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    shutdown(fd, SHUT_WR);
    char buffer[4096];
    while (recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
    close(fd);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fixture& f = fixture();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Connections their clients left half-way are dropped by the header timeout; a server
    // that takes no connection for longer than that has stopped serving.
    for (int attempt = 0; !exchange(f.app->port(), bytes); ++attempt) {
        if (attempt == 150) __builtin_trap();
        usleep(100 * 1000);
    }
    return 0;
}
