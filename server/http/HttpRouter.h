#pragma once

#include <map>
#include <string>

#include "server/http/HttpServer.h"

namespace tolka::server {

// The route table: exact paths first, then the longest matching prefix that serves the method.
// Filled before the server starts and only read afterwards, so lookups need no lock.
class HttpRouter {
  public:
    struct Match {
        const HttpDeferredHandler* handler = nullptr;  // null when nothing serves the request
        bool quick = false;  // answers from memory at once: never waits for a handler thread
        int status = 404;    // 404 (no such path) or 405 (wrong method)
        std::string allow;   // methods of the path, for the Allow header of a 405
    };

    void add(const std::string& method, const std::string& path, HttpDeferredHandler handler,
             bool quick = false);
    void addPrefix(const std::string& method, const std::string& prefix,
                   HttpDeferredHandler handler);

    // HEAD is served by the GET handler; the server leaves out the body.
    Match find(const std::string& method, const std::string& path) const;

  private:
    struct Route {
        HttpDeferredHandler handler;
        bool quick = false;
    };
    using Methods = std::map<std::string, Route>;
    static void addAllowed(const Methods& methods, std::string& allow);

    std::map<std::string, Methods> exact_;
    std::map<std::string, Methods> prefixes_;
};

}  // namespace tolka::server
