#include "bench/server/BlockingClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "bench/server/HttpReply.h"

namespace tolka::bench {

int connectLoopback(uint16_t port, int receiveTimeoutMs) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    timeval timeout{receiveTimeoutMs / 1000, (receiveTimeoutMs % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

BlockingClient::BlockingClient(uint16_t port) : fd_(connectLoopback(port, 5000)) {}

BlockingClient::~BlockingClient() {
    if (fd_ >= 0) close(fd_);
}

std::optional<BlockingClient::Answer> BlockingClient::exchange(const std::string& request) {
    if (fd_ < 0) return std::nullopt;
    if (send(fd_, request.data(), request.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(request.size())) {
        return std::nullopt;
    }
    std::optional<HttpReply> reply;
    while (!(reply = completeReply(buffer_))) {
        char chunk[16 * 1024];
        ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return std::nullopt;
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
    Answer answer{reply->status,
                  buffer_.substr(reply->bodyStart, reply->length - reply->bodyStart)};
    buffer_.erase(0, reply->length);
    return answer;
}

}  // namespace tolka::bench
