#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace tolka::server::test {

struct RawResponse {
    int status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

// A blocking HTTP/1.1 client on one loopback connection, so tests see exactly what goes over
// the wire and can reuse or abuse the connection.
class RawHttpClient {
  public:
    explicit RawHttpClient(uint16_t port, int timeoutMs = 5000) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawHttpClient() { close(fd_); }
    RawHttpClient(const RawHttpClient&) = delete;
    RawHttpClient& operator=(const RawHttpClient&) = delete;

    bool connected() const { return connected_; }

    bool sendRaw(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Reads one response; nothing when the server closed the connection or sent garbage.
    std::optional<RawResponse> read() {
        std::size_t headerEnd;
        while ((headerEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
            if (!fill()) return std::nullopt;
        }
        RawResponse response;
        std::string head = buffer_.substr(0, headerEnd);
        buffer_.erase(0, headerEnd + 4);
        if (head.rfind("HTTP/1.", 0) != 0 || head.size() < 12) return std::nullopt;
        response.status = std::stoi(head.substr(9, 3));
        std::size_t lineStart = head.find("\r\n");
        while (lineStart != std::string::npos) {
            lineStart += 2;
            std::size_t lineEnd = head.find("\r\n", lineStart);
            std::string line = head.substr(lineStart, lineEnd - lineStart);
            std::size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                for (char& c : name)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                std::size_t valueStart = line.find_first_not_of(' ', colon + 1);
                response.headers[name] =
                    valueStart == std::string::npos ? "" : line.substr(valueStart);
            }
            lineStart = lineEnd;
        }
        std::size_t length = 0;
        if (auto it = response.headers.find("content-length"); it != response.headers.end()) {
            length = std::stoul(it->second);
        }
        if (!headOnly_) {
            while (buffer_.size() < length) {
                if (!fill()) return std::nullopt;
            }
            response.body = buffer_.substr(0, length);
            buffer_.erase(0, length);
        }
        return response;
    }

    std::optional<RawResponse> request(const std::string& bytes) {
        headOnly_ = bytes.rfind("HEAD ", 0) == 0;
        if (!sendRaw(bytes)) return std::nullopt;
        return read();
    }

    // Closes the sending side (a half-close): the server reads the end of what was sent.
    void finishSending() { shutdown(fd_, SHUT_WR); }
    // Holds back what is sent until the sending side closes, so that the bytes and the close
    // reach the server together.
    void cork() {
        int on = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_CORK, &on, sizeof on);
    }

    // True once the server has closed its side.
    bool closedByServer() {
        char byte;
        return recv(fd_, &byte, 1, 0) == 0;
    }

  private:
    bool fill() {
        char chunk[16 * 1024];
        ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    int fd_ = -1;
    bool connected_ = false;
    bool headOnly_ = false;
    std::string buffer_;
};

// extraHeaders: whole header lines, each ending in CRLF.
inline std::string getRequest(const std::string& target, const std::string& extraHeaders = "") {
    return "GET " + target + " HTTP/1.1\r\nHost: localhost\r\n" + extraHeaders + "\r\n";
}

inline std::string postRequest(const std::string& target, const std::string& contentType,
                               const std::string& body) {
    return "POST " + target + " HTTP/1.1\r\nHost: localhost\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace tolka::server::test
