#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "runtime/app/Application.h"

namespace rt {

class TextInput;

// Drives an Application from a plain-text script, one command a line ('#' starts a comment):
// seed, wait, tap, tap-node, swipe, touch, key, type, shot, dump, wait-net, plus what the game
// adds. Errors carry the line number; the first error ends the run. Headless, time is virtual
// and waits take no time; in a window, waits run the frame loop on the real clock.
class HeadlessRunner {
  public:
    // A command: gets the argument words, returns an error text or "" on success.
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    // A dump section: its value becomes a top-level member of the dump.
    using DumpSection = std::function<nlohmann::json()>;

    // A runner driving app.
    explicit HeadlessRunner(Application& app);
    // The application it drives.
    Application& application() { return app_; }

    // Adds (or replaces) a command.
    void addCommand(const std::string& name, Command handler);
    // Adds a top-level member to every dump.
    void addDumpSection(const std::string& name, DumpSection fn);
    // Runs script text; returns "" or the first error as "line N: message".
    std::string runText(const std::string& script);
    // Runs a script file; returns "" or the first error.
    std::string runFile(const std::string& path);
    // Runs one command line (no number); returns "" or an error.
    std::string runLine(const std::string& line);
    // The dump document: {"time", "tree", "clipboard" (when it holds text), sections...}.
    nlohmann::json dump();
    // One node (and its children) as dumped.
    static nlohmann::json dumpNode(DisplayObject& node);
    // Steps frames of 1/60 s until ms of virtual time have passed.
    void wait(Millis ms);

    // The first visible, touchable node of that name (overlay first), or null.
    DisplayObject* findNode(const std::string& name);

  private:
    TextInput* focusedInput() { return app_.runtime().textFocus().focused(); }
    void addBuiltins();
    std::string tap(float x, float y);
    std::string drag(float x1, float y1, float x2, float y2);
    Application& app_;
    std::map<std::string, Command> commands_;
    std::vector<std::pair<std::string, DumpSection>> sections_;
    std::string rawArgs_;      // the current line after its command word (for "type")
    std::int64_t frames_ = 0;  // 1/60 s frames stepped, to place frame boundaries exactly
    Millis waited_ = 0;
};

// Makes the platform layer for a configuration.
using BackendFactory = std::function<std::unique_ptr<Backend>(const AppConfig&)>;

// Entry point for programs: parses --headless --script FILE [--strict]; runs the script with
// the scene built by setup on the backend made by makeBackend, or the window loop without
// --headless. Returns the exit code.
int runApplication(int argc, char** argv, AppConfig config, const BackendFactory& makeBackend,
                   const std::function<void(Application&, HeadlessRunner*)>& setup);

}  // namespace rt
