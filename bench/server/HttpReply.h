#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tolka::bench {

struct HttpReply {
    int status = 0;
    std::size_t length = 0;  // bytes of the head and the body together
    std::size_t bodyStart = 0;
    bool closes = false;  // the server announced that it closes the connection
};

// The reply at the front of buffer once it has arrived whole. The servers measured here always
// send a Content-Length.
std::optional<HttpReply> completeReply(const std::string& buffer);

}  // namespace tolka::bench
