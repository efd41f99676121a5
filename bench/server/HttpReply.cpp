#include "bench/server/HttpReply.h"

#include <cctype>
#include <cstdlib>

namespace tolka::bench {

std::optional<HttpReply> completeReply(const std::string& buffer) {
    const std::size_t headEnd = buffer.find("\r\n\r\n");
    if (headEnd == std::string::npos || headEnd < 12) return std::nullopt;
    std::string head = buffer.substr(0, headEnd);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    HttpReply reply;
    reply.status = std::atoi(head.c_str() + 9);
    std::size_t body = 0;
    if (auto at = head.find("\r\ncontent-length:"); at != std::string::npos) {
        body = std::strtoul(head.c_str() + at + 17, nullptr, 10);
    }
    reply.closes = head.find("\r\nconnection: close") != std::string::npos;
    reply.bodyStart = headEnd + 4;
    reply.length = reply.bodyStart + body;
    if (buffer.size() < reply.length) return std::nullopt;
    return reply;
}

}  // namespace tolka::bench
