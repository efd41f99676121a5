#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// A child program started with an argument vector through posix_spawn, never through a shell, so
// that no argument can be read as a command.
class Process {
  public:
    // Starts argv (argv[0] a path, or a name looked up in PATH); stdout is captured when asked.
    // None when the program cannot be started.
    static std::unique_ptr<Process> start(const std::vector<std::string>& argv, bool captureOutput);
    // Starts argv and forgets it; it is reaped in the background. False when it cannot start.
    static bool launch(const std::vector<std::string>& argv);
    // The full path of an executable name found in PATH; none when absent.
    static std::optional<std::string> findExecutable(const std::string& name);

    // A child still running is ended (SIGTERM) and reaped.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Collects output without blocking; true once the child has exited.
    bool poll();
    // Exit code once exited; -1 when it ended by a signal or is still running.
    int exitCode() const { return exitCode_; }
    // Everything the child wrote to stdout so far (when captured).
    const std::string& output() const { return output_; }

  private:
    Process(pid_t pid, int outputFd) : pid_(pid), outputFd_(outputFd) {}
    void drain();

    pid_t pid_;
    int outputFd_;
    bool exited_ = false;
    int exitCode_ = -1;
    std::string output_;
};

}  // namespace rt
