/*
 * Runs a small TCP server on one background thread and picks its reply by an atomic mode. The
 * constructor binds, listens and starts the thread, which then polls, accepts, reads a request,
 * counts it, answers by the mode and closes the socket. The test steers it from its own thread
 * through atomics, with no lock. Connections are served one after another, so a held answer keeps
 * later clients waiting too.
 */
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

// A loopback server that answers every request the way a broken or hostile server would:
// it closes the connection, sends bytes that are not HTTP, a body that is not JSON, JSON of
// the wrong shape, or holds its answer until the test lets it go.
class MisbehavingServer {
  public:
    enum class Mode { Close, NotHttp, NotJson, WrongShape, Late };

    MisbehavingServer() {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, on which bind takes a free port, so parallel
        // test programs do not collide.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_listener, 16);
        socklen_t length = sizeof address;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // Started last, because serve() uses the listener at once and reads it without a lock.
        _thread = std::thread([this] { serve(); });
    }
    ~MisbehavingServer() {
        _stop = true;
        // A Late answer waits on this flag alone and does not look at _stop, so without this line
        // the join below could wait forever. The listener is closed only after the join, when the
        // thread no longer polls it.
        _release = true;
        _thread.join();
        ::close(_listener);
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    void setMode(Mode mode) {
        _mode = mode;
        // Takes back an earlier release, so a Late answer needs a release() made after this call.
        // One release lets through every Late answer until the next setMode.
        _release = false;
    }
    // A late answer goes out now.
    void release() { _release = true; }
    int requests() const { return _requests; }

    // JSON of the right outline with every member of the wrong kind, and a success code.
    static constexpr const char* WRONG_SHAPE =
        R"({"info":{"errcode":"TRUE","svrtime":"soon","ucode":7},"result":{"gold":"lots",)"
        R"("ruby":[1],"full_time":{"a":1},"plus":null,"level":"x","exp":true,"char_level":5,)"
        R"("list":{"0":1},"myrank":"first","attend":[],"version":[]}})";
    // What a late answer would do if it were taken: a fortune.
    static constexpr const char* LATE =
        R"({"info":{"errcode":"TRUE","svrtime":1797994800},"result":{"gold":999999,)"
        R"("ruby":99999,"full_time":0,"plus":500,"char_level":"555555555555555555555555"}})";

  private:
    void serve() {
        while (!_stop) {
            pollfd entry{_listener, POLLIN, 0};
            // The 50 ms limit is what lets an idle thread come back to look at _stop.
            if (::poll(&entry, 1, 50) <= 0) continue;
            const int fd = ::accept(_listener, nullptr, nullptr);
            if (fd < 0) continue;
            readRequest(fd);
            // Counted before answering, so a test can see through requests() that a Late request
            // has come in while its answer is still held.
            ++_requests;
            answer(fd);
            ::close(fd);
        }
    }

    // Reads up to the blank line and then the announced body: with the blank line at byte 100 and
    // a length of 20 it stops at 124 bytes. Closing a socket with unread data can reset the
    // connection, and the client might then lose the answer. Silence for 2 s or a closed
    // connection ends the reading early, and the caller still answers.
    static void readRequest(int fd) {
        std::string request;
        char chunk[4096];
        std::size_t headEnd = std::string::npos, length = 0;
        while (headEnd == std::string::npos || request.size() < headEnd + 4 + length) {
            pollfd entry{fd, POLLIN, 0};
            if (::poll(&entry, 1, 2000) <= 0) return;
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n <= 0) return;
            request.append(chunk, static_cast<std::size_t>(n));
            if (headEnd == std::string::npos &&
                (headEnd = request.find("\r\n\r\n")) != std::string::npos) {
                const auto at = request.find("Content-Length: ");
                // A match beyond the head belongs to the body and is ignored. The 16 skips the
                // header's name, colon and space, and stoul stops at the line end.
                if (at != std::string::npos && at < headEnd)
                    length = std::stoul(request.substr(at + 16));
            }
        }
    }

    void answer(int fd) {
        switch (_mode.load()) {
            case Mode::Close:
                return;
            case Mode::NotHttp:
                // The explicit length keeps the zero bytes: built from the pointer alone, the
                // string would end after its first three bytes.
                send(fd, std::string("\x16\x03\x01\x00\xa5garbage\0\xff\xfe", 16));
                return;
            case Mode::NotJson:
                send(fd, http("<html>502 Bad Gateway</html>"));
                return;
            case Mode::WrongShape:
                send(fd, http(WRONG_SHAPE));
                return;
            case Mode::Late:
                while (!_release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                send(fd, http(LATE));
                return;
        }
    }

    // The length is taken from the body, so the HTTP framing is right and only the content is at
    // fault.
    static std::string http(const std::string& body) {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    static void send(int fd, const std::string& bytes) {
        for (std::size_t sent = 0; sent < bytes.size();) {
            // A write may take only part of the bytes, so the loop goes on from where the last one
            // ended.
            const ssize_t n = ::write(fd, bytes.data() + sent, bytes.size() - sent);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    int _listener = -1;
    uint16_t _port = 0;
    std::atomic<Mode> _mode{Mode::Close};
    std::atomic<bool> _release{false}, _stop{false};
    std::atomic<int> _requests{0};
    std::thread _thread;
};

}  // namespace tolka::test
