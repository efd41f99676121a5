#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace tolka::test {

// A loopback HTTP server that answers one request with a fixed status and body, then closes.
class OneShotServer {
  public:
    OneShotServer(int status, std::string body) : _status(status), _body(std::move(body)) {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_listener, 1);
        socklen_t length = sizeof address;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { serve(); });
    }
    // A request that never came is not waited for: nobody drives the client meanwhile.
    ~OneShotServer() {
        ::shutdown(_listener, SHUT_RDWR);
        if (_thread.joinable()) _thread.join();
        ::close(_listener);
    }

    // True once it has answered (or given up waiting).
    bool done() const { return _done; }
    // The head of the request it answered (request line and headers); waits for the answer,
    // and is "" when none came within its 5 s.
    const std::string& request() {
        if (_thread.joinable()) _thread.join();
        return _request;
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

  private:
    void serve() {
        struct Finish {
            std::atomic<bool>& done;
            ~Finish() { done = true; }
        } finish{_done};
        pollfd entry{_listener, POLLIN, 0};
        if (::poll(&entry, 1, 5000) <= 0) return;
        const int fd = ::accept(_listener, nullptr, nullptr);
        if (fd < 0) return;
        std::string request;
        char chunk[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n <= 0) break;
            request.append(chunk, static_cast<std::size_t>(n));
        }
        const std::string reply = "HTTP/1.1 " + std::to_string(_status) +
                                  " X\r\nContent-Length: " + std::to_string(_body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + _body;
        for (std::size_t sent = 0; sent < reply.size();) {
            const ssize_t n = ::write(fd, reply.data() + sent, reply.size() - sent);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        ::close(fd);
        _request = request.substr(0, request.find("\r\n\r\n"));
    }

    int _status;
    std::string _body;
    std::string _request;
    std::atomic<bool> _done{false};
    int _listener = -1;
    int _port = 0;
    std::thread _thread;
};

}  // namespace tolka::test
