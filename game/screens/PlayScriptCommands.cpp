/*
 * Turns the words of a headless script into calls on the live play screen and reports that
 * screen's state as JSON. Each command passes through one wrapper, which lets frames run until
 * start-up has settled and then calls a handler. A handler checks its words before it touches the
 * game, so a refused command leaves the chosen game and the board alone; it returns an empty
 * string on success and a message otherwise. The dump section does not wait for start-up and gives
 * null while there is no play screen.
 */
#include "game/screens/PlayScriptCommands.h"

#include <array>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/MyDataMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/screens/InGame.h"
#include "game/screens/InMap.h"
#include "game/screens/InRank.h"
#include "game/ui/GamePop.h"
#include "game/ui/PopMsg.h"
#include "runtime/app/HeadlessRunner.h"

namespace tolka {

namespace {

// The whole word must be a decimal int: from_chars skips no spaces, and the end check refuses
// leftovers, so "12x", an empty word and a value too big for int all give nullopt.
std::optional<int> number(const std::string& word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// A name's place in the list is its mode number, so "time" and "2" both give 2. The order here
// must match the numbers setNowGameMode takes.
std::optional<int> modeOf(const std::string& word) {
    const std::array<const char*, 4> names{"survival", "mission", "time", "block"};
    for (int i = 0; i < 4; ++i) {
        if (word == names[i]) return i;
    }
    const auto n = number(word);
    if (n && *n >= 0 && *n < 4) return n;
    return std::nullopt;
}

// 0 for empty, else 100 x bonus kind (0..12) + level (1..15).
bool validValue(int v) {
    // 205 splits into kind 2 and level 5. 200 is refused because its level is 0; only a plain 0
    // may have no level.
    const int level = v % 100;
    return v == 0 || (v > 0 && level >= 1 && level <= PlayConst::DARK_BLOCK && v / 100 <= 12);
}

// With the frame step below this allows at most 625 waits (10000 / 16) before a command gives up.
constexpr rt::Millis START_WAIT_MS = 10000;
constexpr rt::Millis FRAME_MS = 16;

// The cast has no run-time check and the pointer is dereferenced, so inGame() must be set before
// the call. awaitStartUp ensures that for the commands, and the dump section tests it itself.
InGame& playScreen(Game& game) {
    return static_cast<InGame&>(*game.inGame());
}

// Start-up runs a few seconds: the root is built, the title screen starts, draws the other
// screens in stages behind its loading overlay and checks the version. A script that begins at
// once lets the frames run until that has settled, so that entering a game leaves the title
// screen for good. The entered game stands for the lobby's start, so what the start-up left on
// screen (the first login's nickname box, or "conn_err" when no server answers) is closed, once.
bool awaitStartUp(rt::HeadlessRunner& runner, Game& game, bool& startUpClosed) {
    // The waiting count is read together with stagedDrawingBegun(), since a count of zero alone
    // does not tell finished drawing from drawing that has yet to begin.
    auto settled = [&game] {
        return game.inGame() && game.activeScreen() && game.stagedDrawingBegun() &&
               game.stagedWaiting() == 0 && !ConnectMgr::getInstance().busy();
    };
    for (rt::Millis waited = 0; !settled() && waited < START_WAIT_MS; waited += FRAME_MS) {
        runner.wait(FRAME_MS);
    }
    // After a time-out startUpClosed is still false, so the next command waits again and can still
    // do the closing.
    if (!settled()) return false;
    // The flag belongs to the caller and outlives this call. Without it each later command would
    // also close a message that the game itself had opened in the meantime.
    if (!startUpClosed) {
        startUpClosed = true;
        if (PopMsg::getInstance().visible()) PopMsg::getInstance().destroy();
        game.hideLoading();
    }
    return true;
}

// Every word is parsed before the first setter runs. "enter-game time 3 0 4" stores mode 2 and
// stage 3 and turns on items 0 and 4; with no item words all six are passed on as off. A repeated
// item number changes nothing.
std::string enterGame(Game& game, const std::vector<std::string>& args) {
    if (args.size() < 2) return "usage: enter-game MODE STAGE [ITEM...]";
    const auto mode = modeOf(args[0]);
    if (!mode) return "unknown mode: " + args[0];
    const auto stage = number(args[1]);
    if (!stage || *stage < 0 || *stage >= MyDataMgr::MAX_STAGE) return "bad stage: " + args[1];
    std::array<bool, 6> items{};
    for (std::size_t i = 2; i < args.size(); ++i) {
        const auto index = number(args[i]);
        if (!index || *index < 0 || *index >= 6) return "bad item: " + args[i];
        items[*index] = true;
    }
    MyDataMgr& data = MyDataMgr::getInstance();
    data.setNowGameMode(*mode);
    data.setNowGameStage(*stage);
    // Mode, stage and items must be in place before the game starts: neither initialize() nor the
    // navigation event below carries them.
    InGame& inGame = playScreen(game);
    inGame.setItemOverride(items);
    // A continue offer of the game being replaced closes with it.
    if (GamePop* offer = game.pop("continue"); offer && offer->visible())
        game.destroyPop("continue");
    // A play screen that is already active is restarted in place, as there is no other screen to
    // leave.
    GameScreen* active = game.activeScreen();
    if (active == game.inGame()) {
        inGame.initialize();
    } else {
        // Leave whatever is shown the way the lobby would.
        const char* from = active == static_cast<GameScreen*>(game.inMap())    ? "map"
                           : active == static_cast<GameScreen*>(game.inRank()) ? "rank"
                                                                               : "intro";
        // The event name is put together from the screen being left, so the map sends "mapToGame".
        // A screen that is neither map nor rank counts as the intro.
        NavigationEvent::send(game, std::string(from) + "ToGame");
    }
    return "";
}

// Values gather in a local array and reach the screen only when all 16 are there, so a bad word
// halfway leaves no half-filled board.
std::string setBoard(Game& game, const std::vector<std::string>& args) {
    std::array<int, PlayConst::CELLS> values{};
    int count = 0;
    for (const std::string& word : args) {
        if (word == "/") {
            // A slash only checks that the count so far is a multiple of four: "1 2 /" fails at
            // count 2, while 16 values without a slash are accepted.
            if (count % PlayConst::SIZE != 0) return "a row needs four values";
            continue;
        }
        const auto v = number(word);
        if (!v || !validValue(*v)) return "bad stored value: " + word;
        // Tested before the write, so a seventeenth value cannot land past the end of the array.
        if (count == PlayConst::CELLS) return "more than 16 values";
        values[count++] = *v;
    }
    if (count != PlayConst::CELLS) return "the board needs 16 values";
    playScreen(game).setBoard(values);
    return "";
}

std::string setFix(Game& game, const std::vector<std::string>& args) {
    if (args.size() != 2) return "usage: fix R C";
    const auto row = number(args[0]);
    const auto col = number(args[1]);
    // A word that is not a number becomes -1, which leaves one check to answer for both bad words
    // and cells off the board.
    const Cell cell{row.value_or(-1), col.value_or(-1)};
    if (!cell.valid()) return "no such cell";
    playScreen(game).setFixed(cell);
    return "";
}

// Rows are the outer arrays, so a cell reads as grid[row][col], and backup has the same layout.
// "fixed" is [row, col], or null when the board holds no valid fixed cell.
nlohmann::json dumpGame(Game& game) {
    const InGame& inGame = playScreen(game);
    const PlaySession& s = inGame.session();
    nlohmann::json grid = nlohmann::json::array();
    nlohmann::json backup = nlohmann::json::array();
    for (int r = 0; r < PlayConst::SIZE; ++r) {
        nlohmann::json row = nlohmann::json::array();
        nlohmann::json backRow = nlohmann::json::array();
        for (int c = 0; c < PlayConst::SIZE; ++c) {
            row.push_back(s.board().value(Cell{r, c}));
            backRow.push_back(s.board().backupValue(Cell{r, c}));
        }
        grid.push_back(row);
        backup.push_back(backRow);
    }
    const Cell fixed = s.board().fixed();
    // The JSON library makes an object of a braced list only if every entry is a pair that starts
    // with a string; one entry of another shape would turn the whole result into an array.
    return {
        {"mode", s.mode()},
        {"stage", s.stage()},
        {"grid", grid},
        {"backup", backup},
        {"fixed", fixed.valid() ? nlohmann::json::array({fixed.row, fixed.col}) : nlohmann::json()},
        {"score", s.score().score()},
        {"gold", s.score().gold()},
        {"exp", s.score().exp()},
        {"useGold", s.purse().used()},
        {"gTime", s.clock().timeLeft()},
        {"gMaxTime", s.clock().maxTime()},
        {"combo", s.combo().comboNum()},
        {"maxCombo", s.combo().maxCombo()},
        {"fever", s.combo().fever()},
        {"playing", inGame.playing()},
        {"touch", inGame.touchFlag()},
    };
}

}  // namespace

// The closures keep references to the runner and the game, so both must live for as long as the
// commands can be called.
void registerPlayCommands(rt::HeadlessRunner& runner, Game& game) {
    using Handler = std::string (*)(Game&, const std::vector<std::string>&);
    // Shared by the closures of all three commands, which outlive this function, so the start-up
    // leftovers are closed once in total and not once for each command.
    auto startUpClosed = std::make_shared<bool>(false);
    auto command = [&runner, &game, startUpClosed](Handler handler) {
        return [&runner, &game, handler,
                startUpClosed](const std::vector<std::string>& args) -> std::string {
            if (!awaitStartUp(runner, game, *startUpClosed))
                return "the game did not finish starting";
            return handler(game, args);
        };
    };
    runner.addCommand("enter-game", command(enterGame));
    runner.addCommand("board", command(setBoard));
    runner.addCommand("fix", command(setFix));
    runner.addDumpSection("game", [&game]() -> nlohmann::json {
        return game.inGame() ? dumpGame(game) : nlohmann::json();
    });
}

}  // namespace tolka
