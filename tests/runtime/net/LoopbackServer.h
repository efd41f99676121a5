/*
 * Serves HTTP on a port chosen by the system, using one thread that accepts connections and one
 * thread for each connection. A connection thread gathers bytes until a whole request is there,
 * records it, builds the answer and sends it, then goes on with the bytes left over. The test's
 * thread reads the records and sets pages through methods that take the same mutex. Waits on
 * sockets are cut into 20 ms slices so that every thread notices when the server is stopping.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rt::test {

// A small HTTP/1.1 server on a loopback port for the HTTP tests: records every request and
// answers "ok:" + path, after a delay for paths beginning with "/slow", and 404 "no:" + path
// for paths beginning with "/missing"; a path given a page answers it as HTML. Keeps
// connections alive.
class LoopbackServer {
  public:
    struct Request {
        std::string method, target, headers, body;
    };

    LoopbackServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // The port stays zero, which lets the system pick a free one at bind; getsockname then
        // reads back which one it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, when the socket is listening and the port is known.
        acceptor_ = std::thread([this] { acceptLoop(); });
    }

    ~LoopbackServer() {
        stopping_ = true;
        // The acceptor must end first because it is the thread that adds workers; after this join
        // the list no longer changes and can be walked without a lock.
        acceptor_.join();
        for (auto& worker : workers_) worker.join();
        ::close(listener_);
    }

    // "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Every request received so far.
    std::vector<Request> requests() {
        // Returns a copy made under the lock, so the caller can inspect it while connections go on
        // recording.
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Answers path with body as an HTML page from now on.
    void setPage(const std::string& path, std::string body) {
        std::lock_guard lock(mutex_);
        pages_[path] = std::move(body);
    }
    // Number of TCP connections accepted so far.
    int connections() const { return connections_; }

    // A loopback port with nobody listening.
    static int closedPort() {
        // Bound but never set to listen, then closed: the system has just given out this port as
        // free, so a connection to it is refused as long as nobody else takes it.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

  private:
    void acceptLoop() {
        while (!stopping_) {
            pollfd entry{listener_, POLLIN, 0};
            // The timeout brings the loop back to the stop flag every 20 ms; a blocking accept
            // would keep the destructor waiting.
            if (::poll(&entry, 1, 20) <= 0) continue;
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            ++connections_;
            workers_.emplace_back([this, fd] { serve(fd); });
        }
    }

    // Reads requests from one connection until the peer closes it or the server stops.
    void serve(int fd) {
        // Lives as long as the connection, because one read may bring part of a request or the
        // start of the next.
        std::string buffer;
        while (!stopping_) {
            const auto headerEnd = buffer.find("\r\n\r\n");
            if (headerEnd == std::string::npos) {
                if (!readMore(fd, buffer)) break;
                continue;
            }
            const std::string head = buffer.substr(0, headerEnd);
            const std::size_t length = contentLength(head);
            // The 4 is the blank line after the headers: with headers ending at 60 and a body of 5
            // bytes, 69 bytes must be there before the request is taken apart.
            if (buffer.size() < headerEnd + 4 + length) {
                if (!readMore(fd, buffer)) break;
                continue;
            }
            Request request;
            const auto firstSpace = head.find(' ');
            request.method = head.substr(0, firstSpace);
            // The target lies between the first two spaces: in "POST /a HTTP/1.1" they are at 4
            // and 7, so 7 - 4 - 1 = 2 characters are taken.
            request.target =
                head.substr(firstSpace + 1, head.find(' ', firstSpace + 1) - firstSpace - 1);
            request.headers = head;
            request.body = buffer.substr(headerEnd + 4, length);
            // Removes exactly one request and keeps any bytes that already belong to the next.
            buffer.erase(0, headerEnd + 4 + length);
            {
                std::lock_guard lock(mutex_);
                // Recorded before the delay below, so a test can see a slow request while it is
                // still waiting for its answer.
                requests_.push_back(request);
            }
            if (request.target.rfind("/slow", 0) == 0) {
                // Sleeps without holding the mutex, so other connections and the test's own calls
                // are not held up.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            const bool missing = request.target.rfind("/missing", 0) == 0;
            std::string body = (missing ? "no:" : "ok:") + request.target;
            std::string type = "text/plain";
            {
                std::lock_guard lock(mutex_);
                // The whole target has to match, including any query. A page replaces body and
                // type only; the status still depends on the "/missing" prefix.
                if (const auto page = pages_.find(request.target); page != pages_.end()) {
                    body = page->second;
                    type = "text/html; charset=utf-8";
                }
            }
            // The connection stays open, so the client relies on Content-Length to know where the
            // body ends.
            const std::string reply =
                std::string(missing ? "HTTP/1.1 404 Not Found" : "HTTP/1.1 200 OK") +
                "\r\nContent-Type: " + type + "\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\n\r\n" + body;
            // Without MSG_NOSIGNAL, sending to a client that has cancelled and closed could raise
            // SIGPIPE and end the whole test process; this way send just fails and the loop ends.
            if (::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL) < 0) break;
        }
        ::close(fd);
    }

    // Returns true once at least one more byte has been appended, and false when the peer has
    // closed, an error occurred or the server is stopping, which makes serve close the connection.
    bool readMore(int fd, std::string& buffer) {
        pollfd entry{fd, POLLIN, 0};
        while (!stopping_) {
            const int ready = ::poll(&entry, 1, 20);
            if (ready < 0) return false;
            if (ready == 0) continue;
            char chunk[4096];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<std::size_t>(n));
            return true;
        }
        return false;
    }

    // Header names ignore case, so the search runs on a lowered copy. The leading line break ties
    // the match to the start of a line, and 17 is the length of the searched text; stoul skips the
    // space after it and stops at the line end. Without the header the body counts as empty.
    static std::size_t contentLength(const std::string& head) {
        std::string lower = head;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto at = lower.find("\r\ncontent-length:");
        return at == std::string::npos ? 0 : std::stoul(lower.substr(at + 17));
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::thread acceptor_;
    std::vector<std::thread> workers_;
    // Guards requests_ and pages_, which connection threads and the test's thread both use.
    std::mutex mutex_;
    std::vector<Request> requests_;
    std::map<std::string, std::string> pages_;
};

}  // namespace rt::test
