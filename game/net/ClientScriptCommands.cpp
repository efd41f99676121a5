/*
 * Lets a headless script set up the player record, log in, start a game and ask for rankings, and
 * reports the resulting state as JSON. registerClientCommands binds the four commands and the
 * "net" section to the runner. A command returns an empty string when it has done its part and a
 * message when its arguments are wrong. The work goes through the game's own managers and popups,
 * so first-login and rank only send a request; their effect shows in a dump taken after the reply
 * has been handled.
 */
#include "game/net/ClientScriptCommands.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/manager/CharMgr.h"
#include "game/manager/EvtMgr.h"
#include "game/manager/MailMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/RankMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/screens/InGame.h"
#include "game/ui/PopLoading.h"
#include "game/ui/PopMsg.h"
#include "game/ui/PopReady.h"
#include "runtime/app/HeadlessRunner.h"

namespace tolka {

namespace {

using Args = std::vector<std::string>;

std::optional<int> number(const std::string& word) {
    int value = 0;
    // from_chars takes a minus sign but no plus sign or leading space, and reports a value too
    // large for int. The end test rejects leftovers, so "12" passes while "12a" does not.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// "stage3" -> 3 for a prefix and a range; none otherwise.
std::optional<int> indexAfter(const std::string& key, const std::string& prefix, int count) {
    if (key.rfind(prefix, 0) != 0) return std::nullopt;
    // A bare prefix leaves "" here, which number refuses. With a count of 10, "stage9" gives 9 and
    // "stage10" gives none.
    const auto index = number(key.substr(prefix.size()));
    if (!index || *index < 0 || *index >= count) return std::nullopt;
    return index;
}

std::string setRecordValue(const std::string& key, const std::string& text) {
    MyDataMgr& data = MyDataMgr::getInstance();
    CharMgr& chars = CharMgr::getInstance();
    // Taken before the number test, because 24 digits do not fit an int and would be refused
    // there.
    if (key == "chars") {
        if (text.size() != CharMgr::CHAR_COUNT ||
            text.find_first_not_of("012345") != std::string::npos)
            return "chars takes 24 digits 0..5";
        chars.parseLevel(text);
        return "";
    }
    const auto value = number(text);
    if (!value) return "not a whole number: " + text;
    const int v = *value;
    if (key == "gold" || key == "ruby" || key == "plus" || key == "exp" || key == "suv" ||
        key == "fulltime") {
        if (v < 0) return key + " cannot be negative";
        if (key == "gold") data.setGold(v);
        if (key == "ruby") data.setRuby(v);
        if (key == "plus") data.setBerryPlus(v);
        if (key == "exp") data.setExp(v);
        if (key == "suv") data.setMySuvScore(v);
        if (key == "fulltime") data.setBerryFullTime(v);
    } else if (key == "level") {
        if (v < 1 || v > MyDataMgr::MAX_LEVEL) return "level takes 1..99";
        data.setLevel(v);
    } else if (key == "slot0" || key == "slot1") {
        // The lower bound depends on the slot; the two constants are also what
        // ConnectMgr::applyLoad falls back on for a slot missing from a reply.
        const int lowest = key == "slot0" ? CharMgr::SLOT_EMPTY : CharMgr::SLOT_LOCKED;
        if (v < lowest || v >= CharMgr::CHAR_COUNT) return "no such slot value: " + text;
        chars.setUsedChar(key == "slot0" ? 0 : 1, v);
    } else if (const auto stage = indexAfter(key, "stage", MyDataMgr::MAX_STAGE)) {
        if (v < 0) return "a score cannot be negative";
        data.setMyStageScore(*stage, v);
    } else if (const auto item = indexAfter(key, "item", MyDataMgr::FREE_ITEM_COUNT)) {
        if (v < 0) return "a count cannot be negative";
        data.setFreeItem(*item, v);
    } else {
        return "unknown record key: " + key;
    }
    return "";
}

// Pairs are applied in order and the first bad one ends the command: those before it stay set and
// the closing refresh is skipped. "gold=500 level=0" leaves gold at 500 and returns the level
// message.
std::string setRecord(const Args& args) {
    if (args.empty()) return "usage: record KEY=VALUE...";
    for (const std::string& pair : args) {
        const auto eq = pair.find('=');
        if (eq == std::string::npos) return "not KEY=VALUE: " + pair;
        if (std::string error = setRecordValue(pair.substr(0, eq), pair.substr(eq + 1));
            !error.empty())
            return error;
    }
    MyDataMgr& data = MyDataMgr::getInstance();
    // Run once after all the pairs, in the same order as in ConnectMgr::applyLoad, since stage
    // scores may have changed.
    data.resetStage();
    data.syncNowStage();
    data.update();
    return "";
}

std::string firstLogin(const Args& args) {
    if (args.empty()) return "usage: first-login NICK";
    std::string nick = args.front();
    // A nickname may hold spaces: the words "Big" and "Bear" become "Big Bear".
    for (std::size_t i = 1; i < args.size(); ++i) nick += " " + args[i];
    PopMsg& msg = PopMsg::getInstance();
    // The command stands in for the box's OK, so it closes that box; a different message stays
    // open.
    if (msg.visible() && msg.type() == "new_nick") msg.destroy();
    ConnectMgr::getInstance().setNewNick(nick);
    return "";
}

std::string startGame(Game& game, const Args& args) {
    if (args.size() < 2) return "usage: start-game MODE STAGE [ITEM...]";
    // The position in this list is the mode number handed to MyDataMgr, so "time" is 2. Keep the
    // order in step with its MODE constants.
    const std::vector<std::string> modes = {"survival", "mission", "time", "block"};
    int mode = -1;
    for (int i = 0; i < 4; ++i) {
        if (args[0] == modes[static_cast<std::size_t>(i)]) mode = i;
    }
    if (mode < 0) return "unknown mode: " + args[0];
    const auto stage = number(args[1]);
    if (!stage || *stage < 0 || *stage >= MyDataMgr::MAX_STAGE) return "bad stage: " + args[1];
    PopReady& ready = *game.popReady();
    // Cleared first, so that items picked for an earlier game do not carry over into this one.
    for (int i = 0; i < PopReady::ITEM_COUNT; ++i) ready.setActiveItem(i, false);
    for (std::size_t i = 2; i < args.size(); ++i) {
        const auto item = number(args[i]);
        if (!item || *item < 0 || *item >= PopReady::ITEM_COUNT) return "bad item: " + args[i];
        ready.setActiveItem(*item, true);
    }
    MyDataMgr& data = MyDataMgr::getInstance();
    data.setNowGameMode(mode);
    data.setNowGameStage(*stage);
    // The play screen reads the items from the pre-game popup, as after a tap on start.
    static_cast<InGame&>(*game.inGame()).setItemOverride(std::nullopt);
    ready.start();
    return "";
}

std::string rank(const Args& args) {
    const std::vector<std::string> types = {"week", "friend", "mis_total", "mis_friend"};
    if (args.size() != 1 || std::find(types.begin(), types.end(), args[0]) == types.end())
        return "usage: rank week|friend|mis_total|mis_friend";
    // Asked through RankMgr rather than ConnectMgr, because getMoreRank also notes which list the
    // reply will fill.
    RankMgr::getInstance().getMoreRank(args[0], 0, 100);
    return "";
}

nlohmann::json rankDump(const RankList* list) {
    // JSON null marks a list not fetched or since dropped; a fetched list without players gives an
    // empty rows array instead.
    if (!list) return nullptr;
    nlohmann::json rows = nlohmann::json::array();
    for (const RankData& row : list->list) {
        rows.push_back({{"id", row.custno},
                        {"nick", row.nick},
                        {"score", row.score},
                        {"level", row.level},
                        {"berryYN", row.berryYN}});
    }
    return {{"rows", rows}, {"myRank", list->myRank}, {"myScore", list->myScore}};
}

nlohmann::json dumpNet(Game& game) {
    const ConnectMgr& connect = ConnectMgr::getInstance();
    const MyDataMgr& data = MyDataMgr::getInstance();
    const PopMsg& msg = PopMsg::getInstance();
    RankMgr& ranks = RankMgr::getInstance();
    nlohmann::json stages = nlohmann::json::array();
    for (int i = 0; i < MyDataMgr::MAX_STAGE; ++i) stages.push_back(data.getMyStageScore(i));
    // The flag is empty when the envelope holds no request, and the message is empty while no box
    // is visible.
    return {
        {"custno", connect.getCustno()},
        {"nick", connect.getNick()},
        {"token", connect.hasToken()},
        {"flag", connect.envelope()["info"].value("flag", "")},
        {"busy", connect.busy()},
        {"message", msg.visible() ? msg.type() : ""},
        {"loading", game.popLoading()->visible()},
        {"link", connect.lastLink()},
        {"svrTime", EvtMgr::getInstance().getSvrTime()},
        {"attend", connect.getAttend()},
        {"mails", MailMgr::getInstance().getNum()},
        {"newMail", MailMgr::getInstance().newFlag()},
        {"record",
         {{"level", data.level()},
          {"exp", data.exp()},
          {"gold", data.gold()},
          {"ruby", data.ruby()},
          {"berries", game.getBerryNum()},
          {"plus", data.berryPlus()},
          {"fullTime", data.berryFullTime()},
          {"suvScore", data.mySuvScore()},
          {"stages", stages},
          {"slots", {CharMgr::getInstance().getUsedChar(0), CharMgr::getInstance().getUsedChar(1)}},
          {"chars", CharMgr::getInstance().getSaveStr()}}},
        {"ranks",
         {{"week", rankDump(ranks.getRank("week"))},
          {"friend", rankDump(ranks.getRank("friend"))},
          {"mis_total", rankDump(ranks.getRank("mis_total"))},
          {"mis_friend", rankDump(ranks.getRank("mis_friend"))}}},
    };
}

}  // namespace

// game is captured by reference, so it must live for as long as the runner can call these.
void registerClientCommands(rt::HeadlessRunner& runner, Game& game) {
    runner.addCommand("record", [](const Args& args) { return setRecord(args); });
    runner.addCommand("first-login", [](const Args& args) { return firstLogin(args); });
    runner.addCommand("start-game", [&game](const Args& args) { return startGame(game, args); });
    runner.addCommand("rank", [](const Args& args) { return rank(args); });
    runner.addDumpSection("net", [&game]() -> nlohmann::json { return dumpNet(game); });
}

}  // namespace tolka
