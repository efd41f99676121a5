#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tolka::test {

// A real tolka-server on a free loopback port with a fresh SQLite file in its own folder; its
// standard error (the ready line) and output (the request log) go to files of that folder.
// Header-only, so that the game's tests and the headless journeys share it.
class LocalServer {
  public:
    LocalServer(std::filesystem::path binary, std::filesystem::path folder)
        : _binary(std::move(binary)), _folder(std::move(folder)) {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder / "data");
        start();
    }
    ~LocalServer() { stop(); }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    int port() const { return _port; }
    const std::filesystem::path& folder() const { return _folder; }
    std::string database() const { return "sqlite:" + (_folder / "data" / "tolka.db").string(); }
    // The request log, with every request answered so far in it. The server writes it from a
    // thread of its own, in the order the requests were answered: once a request sent now is
    // there, every earlier one is too.
    std::string log() const {
        if (_pid > 0) {
            const std::string mark = "/fileupload/android/Tolka/profile/log-mark-" +
                                     std::to_string(++_marks) + " ";
            askForLogMark(mark);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (slurp(_folder / "server.out").find(mark) == std::string::npos &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return slurp(_folder / "server.out");
    }
    // Stops (a clean stop writes every request of the log).
    void stop() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
        _pid = 0;
    }
    // Stops and starts again on the same data with extra options ("--clock-offset", "86400"),
    // on a new port.
    void restart(std::vector<std::string> options) {
        stop();
        _options = std::move(options);
        start();
    }

    // Runs "tolka-server admin --db ... WORDS..." and returns what it printed.
    std::string admin(const std::vector<std::string>& words) const {
        std::vector<std::string> argv = {_binary.string(), "admin",  "--db",
                                         database(),       "--data", (_folder / "data").string()};
        argv.insert(argv.end(), words.begin(), words.end());
        const std::filesystem::path out = _folder / "admin.out";
        run(argv, out, out, true);
        return slurp(out);
    }
    // The stored record of a player as the admin command shows it.
    nlohmann::json player(const std::string& custno) const {
        return nlohmann::json::parse(admin({"player", custno}), nullptr, false);
    }

  private:
    // GET mark (a picture that does not exist, which the server logs like any other) and read
    // the answer to its end.
    void askForLogMark(const std::string& mark) const {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(_port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval timeout{10, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            const std::string request = "GET " + mark.substr(0, mark.size() - 1) +
                                        " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
            if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
                static_cast<ssize_t>(request.size())) {
                char chunk[4096];
                while (recv(fd, chunk, sizeof chunk, 0) > 0) {
                }
            }
        }
        close(fd);
    }

    static std::string slurp(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static pid_t run(const std::vector<std::string>& argv, const std::filesystem::path& out,
                     const std::filesystem::path& err, bool wait) {
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        if (err == out) {
            posix_spawn_file_actions_adddup2(&files, 1, 2);
        } else {
            posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0644);
        }
        std::vector<char*> args;
        for (const std::string& word : argv) args.push_back(const_cast<char*>(word.c_str()));
        args.push_back(nullptr);
        pid_t pid = 0;
        const int failed =
            posix_spawn(&pid, argv[0].c_str(), &files, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        if (failed) throw std::runtime_error("cannot start " + argv[0]);
        if (wait) waitpid(pid, nullptr, 0);
        return pid;
    }

    void start() {
        std::vector<std::string> argv = {
            _binary.string(),           "--listen", "127.0.0.1:0", "--db", database(), "--data",
            (_folder / "data").string()};
        argv.insert(argv.end(), _options.begin(), _options.end());
        _pid = run(argv, _folder / "server.out", _folder / "server.err", false);
        const std::string marker = "ready on http://127.0.0.1:";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string err = slurp(_folder / "server.err");
            // The ready line may still be half written: read the port once the line has ended.
            const auto at = err.find(marker);
            if (at != std::string::npos && err.find('\n', at) != std::string::npos) {
                _port = std::stoi(err.substr(at + marker.size()));
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        stop();
        throw std::runtime_error("tolka-server did not become ready: " +
                                 slurp(_folder / "server.err"));
    }

    std::filesystem::path _binary;
    std::filesystem::path _folder;
    std::vector<std::string> _options;
    pid_t _pid = 0;
    int _port = 0;
    mutable int _marks = 0;
};

}  // namespace tolka::test
