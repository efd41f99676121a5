#pragma once

#include <chrono>
#include <iosfwd>
#include <mutex>
#include <string>

#include "server/http/HttpServer.h"

namespace tolka::server {

// One line per request: time, peer, method, path, status, and for actions the flag, customer
// number and reply code. Never the query, the body, the envelope or a token.
class RequestLog {
  public:
    struct Entry {
        std::string remoteAddress, method, path;
        int status = 0;
        std::string flag, ucode, errcode;
        std::chrono::steady_clock::duration elapsed{};
    };

    explicit RequestLog(std::ostream& out) : out_(out) {}
    void write(const Entry& entry);
    // A handler that writes its request's line after answering.
    HttpHandler logged(HttpHandler handler);

  private:
    std::ostream& out_;
    std::mutex mutex_;
};

}  // namespace tolka::server
