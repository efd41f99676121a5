/*
 * Forwards HTTP messages between a client and a target port on loopback, using a single thread.
 * For each client connection it reads a whole request, opens a new connection to the target, sends
 * the request on and reads the whole reply; only then does the mode decide what becomes of it. The
 * mode, the counter and the stop flag are atomics, while the release flag belongs to a mutex and a
 * condition variable that wake a held reply.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace tolka::test {

// A loopback relay in front of a real server, for the failures a phone meets: it passes each
// request on and hands the reply back, holds the reply until released (a slow answer), or drops
// it after the server has acted (a reply lost on the way). One connection at a time, each
// closed after its reply.
class RelayServer {
  public:
    enum class Mode { Pass, Hold, DropReply };

    explicit RelayServer(int targetPort) : _target(targetPort) {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // Port 0 asks the system for a free port, which getsockname reads back below.
        sockaddr_in address = loopback(0);
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_listener, 8);
        socklen_t length = sizeof address;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { serve(); });
    }
    ~RelayServer() {
        // Set before release(), because the waiting thread checks both flags: should a hold begin
        // just after the release and clear _released, it still sees _stopping and the join can
        // finish.
        _stopping = true;
        release();
        _thread.join();
        ::close(_listener);
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    void setMode(Mode mode) { _mode = mode; }
    // Lets a held reply go on to the client.
    void release() {
        std::lock_guard<std::mutex> lock(_mutex);
        // Has no lasting effect when nothing is held: relay() clears the flag as it begins to
        // wait.
        _released = true;
        _wake.notify_all();
    }
    // Requests the server has answered so far.
    int answered() const { return _answered; }

  private:
    static sockaddr_in loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        return address;
    }

    // One HTTP message: the headers, then Content-Length bytes.
    static std::string readMessage(int fd) {
        std::string data;
        char chunk[4096];
        for (;;) {
            // Searched again after each read, since the blank line may arrive split between two
            // reads.
            const auto end = data.find("\r\n\r\n");
            if (end != std::string::npos) {
                std::size_t length = 0;
                // The search is case-sensitive, so both spellings are tried. With neither in the
                // headers the length stays 0 and the message ends at the blank line.
                for (const char* key : {"Content-Length:", "content-length:"}) {
                    const auto at = data.find(key);
                    if (at != std::string::npos && at < end)
                        length = std::stoul(data.substr(at + std::string(key).size()));
                }
                // With the blank line at 80 and a length of 20, the message is complete at 104
                // bytes, and anything beyond that is cut off.
                if (data.size() >= end + 4 + length) return data.substr(0, end + 4 + length);
            }
            pollfd entry{fd, POLLIN, 0};
            // The 5 s apply to each wait, not to the whole message. On a timeout, an error or a
            // closed connection the caller gets what has arrived, which may be partial or empty.
            if (::poll(&entry, 1, 5000) <= 0) return data;
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n <= 0) return data;
            data.append(chunk, static_cast<std::size_t>(n));
        }
    }

    static void writeAll(int fd, const std::string& data) {
        for (std::size_t sent = 0; sent < data.size();) {
            const ssize_t n = ::write(fd, data.data() + sent, data.size() - sent);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    // The reply with "Connection: close": the relay ends each connection after its reply.
    static std::string closing(std::string reply) {
        const auto headersEnd = reply.find("\r\n\r\n");
        if (headersEnd == std::string::npos) return reply;
        // Keeps the line end of the last header, so each line in head ends in "\r\n" and the find
        // in the loop cannot miss.
        std::string head = reply.substr(0, headersEnd + 2);
        std::string kept;
        std::size_t from = 0;
        while (from < head.size()) {
            const std::size_t to = head.find("\r\n", from);
            const std::string line = head.substr(from, to - from);
            // rfind with position 0 tests for a prefix, so a header that merely contains the word
            // is kept.
            if (line.rfind("Connection:", 0) != 0 && line.rfind("connection:", 0) != 0)
                kept += line + "\r\n";
            from = to + 2;
        }
        return kept + "Connection: close\r\n\r\n" + reply.substr(headersEnd + 4);
    }

    void serve() {
        while (!_stopping) {
            pollfd entry{_listener, POLLIN, 0};
            // Wakes every 50 ms without a client, so that _stopping is noticed.
            if (::poll(&entry, 1, 50) <= 0) continue;
            const int client = ::accept(_listener, nullptr, nullptr);
            if (client < 0) continue;
            relay(client);
            ::close(client);
        }
    }

    void relay(int client) {
        const std::string request = readMessage(client);
        // A client that sent nothing is not passed on and does not count as answered.
        if (request.empty()) return;
        const int upstream = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(_target);
        // With no server to reach, the client sees its connection closed without a reply, and
        // answered() stays as it was.
        if (::connect(upstream, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(upstream);
            return;
        }
        writeAll(upstream, request);
        std::string reply = readMessage(upstream);
        ::close(upstream);
        // Counted before the mode is looked at, so held and dropped replies count as well.
        ++_answered;
        // Read once, after the reply is in: a setMode made while the server is still working
        // applies to this request.
        const Mode mode = _mode;
        if (mode == Mode::DropReply) return;
        if (mode == Mode::Hold) {
            std::unique_lock<std::mutex> lock(_mutex);
            // Cleared under the lock, so a release meant for an earlier reply does not let this
            // one go.
            _released = false;
            _wake.wait(lock, [this] { return _released || _stopping; });
        }
        writeAll(client, closing(reply));
    }

    int _target;
    int _listener = -1;
    int _port = 0;
    std::atomic<Mode> _mode{Mode::Pass};
    std::atomic<bool> _stopping{false};
    std::atomic<int> _answered{0};
    std::mutex _mutex;
    std::condition_variable _wake;
    // Guarded by _mutex, unlike the atomics above.
    bool _released = false;
    std::thread _thread;
};

}  // namespace tolka::test
