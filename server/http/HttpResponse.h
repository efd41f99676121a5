#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tolka::server {

struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    static HttpResponse json(std::string body, int status = 200);
    static HttpResponse html(std::string body, int status = 200);
    static HttpResponse text(std::string body, int status = 200);
    // A plain-text reply carrying only the standard reason phrase, e.g. "Not Found".
    static HttpResponse error(int status);
};

}  // namespace tolka::server
