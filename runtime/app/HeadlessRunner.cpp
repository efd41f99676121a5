/*
 * Runs text scripts against an application and holds the program's entry point. runApplication
 * reads the flags, builds the application and either enters the window loop or passes a script to
 * runFile, which goes through runText to runLine, where the first word picks a handler from the
 * command table. Handlers feed touches, keys and text into the stage, move time through wait, or
 * write out a frame or a dump. An empty string means success all the way up, and the first text
 * that is not empty stops the script. rawArgs_ belongs to the line being run and changes with the
 * next one.
 */
#include "runtime/app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "runtime/display/Sprite.h"
#include "runtime/ui/TextInput.h"

namespace rt {

namespace {
// The play board, where direction swipes are drawn across the middle.
constexpr Rect BOARD{11, 146, 436, 440};
constexpr float SWIPE_HALF = 150;
// Measured on the real clock, as wait-net does not advance virtual time. Its error text spells out
// the 15 s, so change both together.
constexpr auto NET_WAIT_LIMIT = std::chrono::seconds(15);

// The whole word has to be a number: "1.5x" stops at the x and fails, and so does an empty word.
// out is written even on failure.
bool parseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

// Reads count numbers starting at args[first], so a command can keep words in front of them. out
// needs room for count values; after an error it may be partly filled.
std::string needFloats(const std::vector<std::string>& args, std::size_t first, std::size_t count,
                       float* out) {
    if (args.size() < first + count) return "expected " + std::to_string(count) + " numbers";
    for (std::size_t i = 0; i < count; ++i)
        if (!parseFloat(args[first + i], out[i])) return "not a number: " + args[first + i];
    return {};
}

// Visible and touchable along the whole path to the root.
bool reachable(const DisplayObject* o) {
    for (; o; o = o->parent())
        if (!o->visible() || !o->touchable()) return false;
    return true;
}

// Depth first, parents before children and children in index order, so among nodes of the same
// name the first reachable one wins. A node that matches but cannot be reached does not end the
// search.
DisplayObject* findIn(DisplayObject* node, const std::string& name) {
    if (node->displayName() == name && reachable(node)) return node;
    if (auto* s = dynamic_cast<Sprite*>(node))
        for (int i = 0; i < s->numChildren(); ++i)
            if (DisplayObject* hit = findIn(s->getChildAt(i), name)) return hit;
    return nullptr;
}
}  // namespace

HeadlessRunner::HeadlessRunner(Application& app) : app_(app) {
    addBuiltins();
}

void HeadlessRunner::addCommand(const std::string& name, Command handler) {
    commands_[name] = std::move(handler);
}

// Repeated names are kept here, but dump assigns the sections in the order they were added, so the
// last one of a name shows. A section called "tree" would replace the node tree.
void HeadlessRunner::addDumpSection(const std::string& name, DumpSection fn) {
    sections_.emplace_back(name, std::move(fn));
}

void HeadlessRunner::wait(Millis ms) {
    if (!app_.config().headless) {
        // In a window the script waits on the real clock while the frame loop runs.
        app_.runFor(ms);
        waited_ += ms;
        return;
    }
    // Headless, steps go from one frame boundary to the next, and what is left after the last
    // boundary becomes a shorter step. From zero, wait(17) steps 16 and then 1; another wait(17)
    // steps 16 to reach the boundary at 33, then 1 to reach 34.
    Millis target = waited_ + ms;
    while (true) {
        // Frame boundaries lie at n * 1000 / 60 ms, so 60 frames make exactly one second.
        Millis boundary = (frames_ + 1) * 1000 / 60;
        Millis start = frames_ * 1000 / 60;
        Millis from = std::max(waited_, start);
        if (boundary <= target) {
            app_.step(boundary - from);
            waited_ = boundary;
            ++frames_;
            continue;
        }
        if (target > from) {
            app_.step(target - from);
            waited_ = target;
        }
        break;
    }
}

// Both phases happen with no frame between them, at the same point and with touch id 0.
std::string HeadlessRunner::tap(float x, float y) {
    TouchProcessor& t = app_.stage().touches();
    t.began(0, x, y);
    t.ended(0, x, y);
    return {};
}

// Goes through the midpoint with a wait on either side. Frames are at most 17 ms long, so headless
// each wait crosses a frame boundary and the scene gets to run between the touch phases.
std::string HeadlessRunner::drag(float x1, float y1, float x2, float y2) {
    TouchProcessor& t = app_.stage().touches();
    t.began(0, x1, y1);
    wait(17);
    t.moved(0, (x1 + x2) / 2, (y1 + y2) / 2);
    wait(17);
    t.moved(0, x2, y2);
    t.ended(0, x2, y2);
    return {};
}

// The overlay is not a child of the stage, so it needs a search of its own.
DisplayObject* HeadlessRunner::findNode(const std::string& name) {
    Stage& stage = app_.stage();
    if (stage.overlay().visible())
        if (DisplayObject* hit = findIn(&stage.overlay(), name)) return hit;
    return findIn(&stage, name);
}

// The constructor registers these first, so a later addCommand with the same name replaces a
// built-in one. Each handler checks its own argument count.
void HeadlessRunner::addBuiltins() {
    using Args = const std::vector<std::string>&;
    addCommand("seed", [this](Args a) -> std::string {
        char* end = nullptr;
        if (a.size() != 1) return "seed takes one number";
        unsigned long v = std::strtoul(a[0].c_str(), &end, 10);
        // strtoul accepts a minus sign and wraps the value round, so a leading '-' is refused
        // here. A character left at end, as in "12x", is refused too.
        if (*end || a[0].empty() || a[0][0] == '-') return "not a seed: " + a[0];
        app_.runtime().random().seed(static_cast<std::uint32_t>(v));
        return {};
    });
    addCommand("wait", [this](Args a) -> std::string {
        float s = 0;
        if (a.size() != 1 || !parseFloat(a[0], s) || s < 0) return "wait takes seconds >= 0";
        wait(seconds(s));
        return {};
    });
    addCommand("tap", [this](Args a) -> std::string {
        float p[2];
        if (a.size() != 2) return "tap takes X Y";
        if (std::string e = needFloats(a, 0, 2, p); !e.empty()) return e;
        return tap(p[0], p[1]);
    });
    addCommand("tap-node", [this](Args a) -> std::string {
        if (a.size() != 1) return "tap-node takes one name";
        DisplayObject* node = findNode(a[0]);
        if (!node) return "no visible, touchable node named " + a[0];
        // The tap goes to the centre of the node's bounds as a plain stage touch, not to the node
        // itself, so whatever takes touches at that point gets it.
        Rect r = node->boundsIn(nullptr);
        return tap(r.x + r.width / 2, r.y + r.height / 2);
    });
    addCommand("swipe", [this](Args a) -> std::string {
        // The centre is (229, 366), so "left" drags from x 379 to x 79 at y 366.
        float cx = BOARD.x + BOARD.width / 2, cy = BOARD.y + BOARD.height / 2;
        if (a.size() == 1) {
            if (a[0] == "left") return drag(cx + SWIPE_HALF, cy, cx - SWIPE_HALF, cy);
            if (a[0] == "right") return drag(cx - SWIPE_HALF, cy, cx + SWIPE_HALF, cy);
            if (a[0] == "up") return drag(cx, cy + SWIPE_HALF, cx, cy - SWIPE_HALF);
            if (a[0] == "down") return drag(cx, cy - SWIPE_HALF, cx, cy + SWIPE_HALF);
            return "unknown swipe direction: " + a[0];
        }
        float p[4];
        if (a.size() != 4) return "swipe takes a direction or X1 Y1 X2 Y2";
        if (std::string e = needFloats(a, 0, 4, p); !e.empty()) return e;
        return drag(p[0], p[1], p[2], p[3]);
    });
    addCommand("touch", [this](Args a) -> std::string {
        // Zeroed so that a missing ID means touch 0, the one tap and drag use.
        float p[3] = {0, 0, 0};
        if (a.size() != 3 && a.size() != 4) return "touch takes down|move|up X Y [ID]";
        if (std::string e = needFloats(a, 1, a.size() - 1, p); !e.empty()) return e;
        int id = static_cast<int>(p[2]);
        TouchProcessor& t = app_.stage().touches();
        if (a[0] == "down")
            t.began(id, p[0], p[1]);
        else if (a[0] == "move")
            t.moved(id, p[0], p[1]);
        else if (a[0] == "up")
            t.ended(id, p[0], p[1]);
        else
            return "unknown touch phase: " + a[0];
        return {};
    });
    addCommand("key", [this](Args a) -> std::string {
        if (a.size() != 1) return "key takes one name";
        // The order matters: focus words come first, then editing keys if a text field has the
        // focus. Without a focused field an editing key goes to the stage like any other key.
        if (a[0] == "deactivate")
            app_.deactivate();
        else if (a[0] == "activate")
            app_.activate();
        else if (auto edit = TextInput::editKeyNamed(a[0]); edit && focusedInput())
            focusedInput()->edit(*edit);
        else
            app_.pressKey(a[0] == "back" ? "Escape" : a[0]);
        return {};
    });
    addCommand("type", [this](Args) -> std::string {
        TextInput* input = focusedInput();
        if (!input) return "no text input has the focus";
        // Uses the raw rest of the line, since the split words would lose the spacing between
        // them.
        input->commitText(rawArgs_);
        return {};
    });
    addCommand("shot", [this](Args a) -> std::string {
        if (a.size() != 1) return "shot takes one file name";
        return app_.saveFrame(a[0]) ? "" : "cannot write " + a[0];
    });
    addCommand("dump", [this](Args a) -> std::string {
        if (a.size() != 1) return "dump takes one file name";
        std::ofstream out(a[0], std::ios::binary | std::ios::trunc);
        out << dump().dump(2) << '\n';
        return out.good() ? "" : "cannot write " + a[0];
    });
    addCommand("drop", [this](Args) -> std::string {
        // Taken from the raw line so that a path may contain spaces.
        if (rawArgs_.empty()) return "drop needs a file";
        app_.runtime().gallery().drop(rawArgs_);
        return {};
    });
    addCommand("wait-net", [this](Args a) -> std::string {
        if (!a.empty()) return "wait-net takes no arguments";
        auto deadline = std::chrono::steady_clock::now() + NET_WAIT_LIMIT;
        // A picture chooser is a wait on the outside too: its pick usually leads to a request.
        while (app_.runtime().http().inFlight() > 0 || app_.runtime().gallery().picking()) {
            if (std::chrono::steady_clock::now() > deadline)
                return "requests or a picture chooser still open after 15 s";
            // Only the services are polled: no frame is stepped, so game time, tweens and
            // ENTER_FRAME stand still while the script waits.
            app_.runtime().poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return {};
    });
}

std::string HeadlessRunner::runLine(const std::string& line) {
    // The comment is cut off before anything else, so a '#' cannot be part of an argument, not
    // even for type.
    std::string text = line.substr(0, line.find('#'));
    std::istringstream words(text);
    std::string name;
    if (!(words >> name)) return {};
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    // Only blanks can stand before the first word, so the first match is the command word itself.
    // For "type a  b" args holds "a" and "b", while rawArgs_ is "a  b" with both spaces.
    std::size_t at = text.find(name) + name.size();
    std::size_t first = text.find_first_not_of(" \t", at);
    rawArgs_ = first == std::string::npos ? "" : text.substr(first);
    // A '\r' is trimmed as well, because runFile reads in binary and leaves Windows line ends in
    // place.
    while (!rawArgs_.empty() &&
           (rawArgs_.back() == ' ' || rawArgs_.back() == '\r' || rawArgs_.back() == '\t'))
        rawArgs_.pop_back();
    auto it = commands_.find(name);
    if (it == commands_.end()) return "unknown command: " + name;
    // An exception from a handler becomes an ordinary error text, so runText can still put the
    // line number in front of it.
    try {
        return it->second(args);
    } catch (const std::exception& e) {
        return std::string(name) + " failed: " + e.what();
    }
}

std::string HeadlessRunner::runText(const std::string& script) {
    std::istringstream in(script);
    std::string line;
    // Blank and comment lines count too, so the number matches the line in the script.
    for (int number = 1; std::getline(in, line); ++number)
        if (std::string err = runLine(line); !err.empty())
            return "line " + std::to_string(number) + ": " + err;
    return {};
}

std::string HeadlessRunner::runFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read script " + path;
    std::stringstream text;
    text << in.rdbuf();
    return runText(text.str());
}

// Positions come from boundsIn(nullptr), the same call tap-node aims with. "texture" and "text"
// appear only when the node has them, while "children" is there even when empty.
nlohmann::json HeadlessRunner::dumpNode(DisplayObject& node) {
    Rect r = node.boundsIn(nullptr);
    nlohmann::json j = {{"type", node.typeName()},
                        {"name", node.displayName()},
                        {"x", r.x},
                        {"y", r.y},
                        {"width", r.width},
                        {"height", r.height},
                        {"visible", node.visible()},
                        {"alpha", node.alpha()},
                        {"touchable", node.touchable()}};
    if (std::string tex = node.textureName(); !tex.empty()) j["texture"] = tex;
    if (auto t = node.text()) j["text"] = *t;
    nlohmann::json children = nlohmann::json::array();
    if (auto* s = dynamic_cast<Sprite*>(&node))
        for (int i = 0; i < s->numChildren(); ++i) children.push_back(dumpNode(*s->getChildAt(i)));
    j["children"] = std::move(children);
    return j;
}

nlohmann::json HeadlessRunner::dump() {
    nlohmann::json tree = dumpNode(app_.stage());
    // The overlay is added as the last child of the stage's entry, in line with its being drawn on
    // top.
    tree["children"].push_back(dumpNode(app_.stage().overlay()));
    nlohmann::json doc = {{"time", app_.runtime().clock().now()}, {"tree", std::move(tree)}};
    if (std::string copied = app_.runtime().clipboard().text(); !copied.empty())
        doc["clipboard"] = copied;
    for (auto& [name, fn] : sections_) doc[name] = fn();
    return doc;
}

// Returns 2 for a script without --headless, 1 for a script error or an exception, and otherwise 0
// or, in a window, the code given to quit. The flags only switch settings on, so what the caller
// set in config stays.
int runApplication(int argc, char** argv, AppConfig config, const BackendFactory& makeBackend,
                   const std::function<void(Application&, HeadlessRunner*)>& setup) {
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless")
            config.headless = true;
        else if (a == "--strict")
            config.strict = true;
        else if (a == "--script" && i + 1 < argc)
            script = argv[++i];
    }
    if (!script.empty() && !config.headless) {
        std::cerr << "--script needs --headless\n";
        return 2;
    }
    try {
        Application app(makeBackend(config), config);
        if (!config.headless) {
            setup(app, nullptr);
            return app.run();
        }
        // Declared after app and so destroyed before it, as the runner keeps a reference to the
        // application.
        HeadlessRunner runner(app);
        // Runs before the script so that the game's own commands and dump sections are in place.
        // In a window setup gets null instead of a runner.
        setup(app, &runner);
        if (script.empty()) {
            // Without a script, one virtual second (60 frames) is run as a short trial of the
            // scene.
            runner.wait(1000);
            return 0;
        }
        if (std::string err = runner.runFile(script); !err.empty()) {
            std::cerr << script << ": " << err << '\n';
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}

}  // namespace rt
