#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tolka::bench {

// A TCP connection to a loopback port with a receive timeout; -1 when it cannot be made.
int connectLoopback(uint16_t port, int receiveTimeoutMs);

// One blocking keep-alive connection to a loopback port, for set-up requests and for timing a
// single fresh request.
class BlockingClient {
  public:
    explicit BlockingClient(uint16_t port);
    ~BlockingClient();
    BlockingClient(const BlockingClient&) = delete;
    BlockingClient& operator=(const BlockingClient&) = delete;

    bool connected() const { return fd_ >= 0; }

    struct Answer {
        int status = 0;
        std::string body;
    };
    // Sends one request and waits (at most 5 s) for its whole reply.
    std::optional<Answer> exchange(const std::string& request);

  private:
    int fd_ = -1;
    std::string buffer_;
};

}  // namespace tolka::bench
