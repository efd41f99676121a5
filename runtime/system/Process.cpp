/*
 * Runs other programs without a shell, in two ways. start() returns an object whose owner calls
 * poll() until it reports the exit, with the output collected along the way; launch() keeps no
 * handle and leaves the waiting to a thread. Both go through spawn(), and each child is waited for
 * so that it does not remain a zombie.
 */
#include "runtime/system/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace rt {

namespace {

pid_t spawn(const std::vector<std::string>& argv, int outputFd) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    // posix_spawnp finds the end of the arguments by this null; the other pointers borrow argv's
    // strings, which outlive the call.
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on stdout survives the exec, while the pipe's own descriptors close there
    // because of O_CLOEXEC.
    if (outputFd >= 0) posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

}  // namespace

std::unique_ptr<Process> Process::start(const std::vector<std::string>& argv, bool captureOutput) {
    int pipeFds[2] = {-1, -1};
    if (captureOutput && pipe2(pipeFds, O_CLOEXEC) != 0) return nullptr;
    const pid_t pid = spawn(argv, pipeFds[1]);
    if (pipeFds[1] >= 0) ::close(pipeFds[1]);
    if (pid < 0) {
        if (pipeFds[0] >= 0) ::close(pipeFds[0]);
        return nullptr;
    }
    // Makes drain() return when the pipe is empty instead of stalling poll().
    if (pipeFds[0] >= 0) fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    return std::unique_ptr<Process>(new Process(pid, pipeFds[0]));
}

bool Process::launch(const std::vector<std::string>& argv) {
    const pid_t pid = spawn(argv, -1);
    if (pid < 0) return false;
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

std::optional<std::string> Process::findExecutable(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path || name.empty() || name.find('/') != std::string::npos) return std::nullopt;
    std::string entries = path;
    std::size_t begin = 0;
    // For "/a:/b" begin takes the values 0 and 3, then 6, which is past the length of 5. Empty
    // entries are skipped.
    while (begin <= entries.size()) {
        std::size_t end = entries.find(':', begin);
        if (end == std::string::npos) end = entries.size();
        const std::string candidate = entries.substr(begin, end - begin) + "/" + name;
        if (end > begin && access(candidate.c_str(), X_OK) == 0) return candidate;
        begin = end + 1;
    }
    return std::nullopt;
}

Process::~Process() {
    // Once the child has been waited for, its pid may belong to another process and must not be
    // signalled.
    if (!exited_) {
        kill(pid_, SIGTERM);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (outputFd_ >= 0) ::close(outputFd_);
}

void Process::drain() {
    if (outputFd_ < 0) return;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(outputFd_, chunk, sizeof chunk);
        if (n > 0) {
            output_.append(chunk, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return;
        }
    }
}

bool Process::poll() {
    if (exited_) return true;
    // Emptying the pipe while the child runs keeps it from blocking on a full one and never
    // exiting.
    drain();
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    // Picks up what the child wrote between the first drain and its exit.
    drain();
    exited_ = true;
    // A child ended by a signal has no exit status and is reported as -1.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

}  // namespace rt
