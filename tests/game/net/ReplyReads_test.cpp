// The client's list of what it reads, held against what the real server answers and against
// docs/protocol.md: one side cannot change a member the other relies on unnoticed.
#include "game/net/ReplyReads.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "game/net/ConnectMgr.h"
#include "runtime/json/JsonWrite.h"
#include "runtime/net/HttpLoader.h"
#include "tests/game/support/ServerFixture.h"

namespace tolka {
namespace {

using nlohmann::json;

TEST(ReplyReadsTest, ReadableMeansWhatTheLenientReadersTake) {
    // The pointers are JSON pointers in which * stands for each element of a list.
    const std::vector<ReadField> fields = {{"/result/gold", Reads::Int},
                                           {"/result/list/*/seqnum", Reads::Int},
                                           {"/result/version", Reads::Number}};
    // The parameters are json, so a case can put a value of the wrong type in any of the three
    // places.
    auto reply = [](json gold, json list, json version) {
        return json{{"result", {{"gold", gold}, {"list", list}, {"version", version}}}};
    };
    const json mails = json::array({{{"seqnum", 3}}, {{"seqnum", 4}}});
    EXPECT_TRUE(ReplyReads::holds(reply(5, mails, "1.0"), fields));
    // A string holding a number is readable, and an empty list passes because no element is there
    // to fail.
    EXPECT_TRUE(ReplyReads::holds(reply("12", json::array(), 1.01), fields));
    EXPECT_TRUE(ReplyReads::holds(reply(7.0, mails, "2"), fields));
    EXPECT_FALSE(ReplyReads::holds(reply("lots", mails, "1.0"), fields));
    // 7.0 above is a whole number and passes as an int; 5.5 is not. 5e12 below is whole but beyond
    // 2147483647.
    EXPECT_FALSE(ReplyReads::holds(reply(5.5, mails, "1.0"), fields));
    EXPECT_FALSE(ReplyReads::holds(reply(5e12, mails, "1.0"), fields));  // no int
    EXPECT_FALSE(ReplyReads::holds(reply(5, json::array({{{"seqnum", "x"}}}), "1.0"), fields));
    // An empty object is no substitute for an empty list.
    EXPECT_FALSE(ReplyReads::holds(reply(5, json::object(), "1.0"), fields));
    EXPECT_FALSE(ReplyReads::holds(reply(5, mails, "new"), fields));
    EXPECT_FALSE(ReplyReads::holds(json::array(), fields));
    // A server must send the JSON types themselves.
    EXPECT_EQ(ReplyReads::mismatches(reply("12", mails, "1.0"), fields),
              std::vector<std::string>{"/result/gold"});
}

// A client of the real server that posts envelopes itself and keeps every reply.
class ServerAgreementTest : public test::ServerFixture {
  protected:
    // Turns the asynchronous loader into a plain call: it waits until one of the callbacks has set
    // done. Both write to locals, so the wait has to come before the return.
    json post(const std::string& path, const json& envelope) {
        rt::HttpLoader loader(runtime().http());
        json reply;
        bool done = false;
        loader.onComplete([&](long, const std::string& body) {
            // With exceptions off, a body that is not JSON gives a discarded value instead of
            // throwing inside the callback.
            reply = json::parse(body, nullptr, false);
            done = true;
        });
        // A failed connection ends the wait too; reply then stays null and the checks on it fail.
        loader.onIoError([&](const std::string&) { done = true; });
        loader.postForm(server->url() + path + "?ran=0.5", {{"myObject", rt::writeJson(envelope)}});
        EXPECT_TRUE(until([&] { return done; }));
        return reply;
    }
    // One action of a player; the reply is kept under its flag.
    json act(const std::string& flag, json value = json::object(), bool keep = true) {
        // The request goes out as whoever logged in last, since login() replaces custno and token.
        json info = {
            {"flag", flag}, {"ucode", custno}, {"token", token}, {"pub", "ZAD"}, {"gid", "M0084"}};
        const std::string path = flag == "verchk"        ? ConnectMgr::VERSION_PATH
                                 : flag == "friend_list" ? ConnectMgr::FRIEND_PATH
                                                         : ConnectMgr::ACTION_PATH;
        json reply = post(path, {{"info", info}, {"value", value}});
        // A repeated action overwrites its earlier reply. Calls meant to be refused pass keep =
        // false so that the accepted reply stays for the final check.
        if (keep) replies[flag] = reply;
        return reply;
    }
    void login(const std::string& device, const std::string& nick) {
        // act() puts both into the envelope, so they are emptied first; otherwise the login would
        // go out under the previous player's identity.
        custno = "";
        token = "";
        const json reply = act("ustate", {{"id", device}, {"nick", nick}});
        custno = reply["info"]["ucode"];
        token = reply["info"]["token"];
    }
    // A save needs a started game, so each one gets its own start, and a fresh rid: r1, r2, r3.
    // The save is taken by value because the common fields are added to it.
    void play(int type, json save) {
        act("start", {{"play_type", type}, {"full_time", 0}, {"plus", 0}, {"item_price", 0}});
        save["rid"] = "r" + std::to_string(++saves);
        save["level"] = 1;
        save["exp"] = 10;
        act("save", save);
    }

    std::string custno;
    std::string token;
    int saves = 0;
    std::map<std::string, json> replies;
    std::map<std::string, json> refusals;
};

// The long setup gives the server something to answer with, because the loop at the end rejects an
// empty list wherever the client reads its elements.
TEST_F(ServerAgreementTest, EveryMemberTheClientReadsComesAsItReadsIt) {
    server->admin({"notice", "add", "--ko", "점검", "--en", "Maintenance", "--days", "1"});
    login("device-friend", "friend");
    // Kept now because the next login overwrites custno; the gift below is addressed to it.
    const std::string friendNo = custno;
    act("userupdt", {{"mobile", "010-3333-4444"}, {"nick", "friend"}});

    login("device-player", "player");
    act("init", {{"id", "device-player"}, {"nick", "player"}});
    act("verchk");
    act("evt", {{"lang", "en"}});
    act("attend");
    act("userupdt", {{"mobile", "010-1111-2222"}, {"nick", "player"}});
    // Numbers are asked for without hyphens and leading zero: 010-3333-4444 becomes 1033334444.
    act("friend_list", {{"friend", {"1011112222", "1033334444"}}});
    act("mail_list");
    // One save of each form, with a numbered stage, with a quest and with "suvstage", all before
    // the load that reads the results back.
    play(1, {{"gold", 0}, {"dayscore", 700}, {"stage", "stage0"}, {"nowstage", 0}});
    play(2, {{"gold", 0}, {"dayscore", 0}, {"qtype", "t0"}, {"ctime", 0}});
    play(0, {{"gold", 0}, {"dayscore", 500}, {"stage", "suvstage"}});
    act("load");
    // Rubies from the operator, collected from the mailbox, pay for every purchase once.
    server->admin({"gift", custno, "ARB", "100"});
    // The list is fetched again because the gift came after the first one; its seqnum is needed to
    // collect the rubies before anything is bought.
    act("mail_list");
    const json mails = replies["mail_list"]["result"]["list"];
    ASSERT_EQ(mails.size(), 2u);
    ASSERT_EQ(mails[0]["type"], "ARB");
    act("get_mail", {{"seqnum", mails[0]["seqnum"]}});
    act("charge", {{"cflag", "RTG"}, {"value", "G1"}});
    act("berry", {{"value", "B1"}, {"full_time", 0}, {"plus", 0}});
    act("buyslot", {{"slot", 1}});
    act("continue");
    act("buychar", {{"flag", 0}, {"act", 1}, {"char", 0}, {"clv", "200000000000000000000000"}});
    // Only the second reply is kept for the check.
    for (int i = 0; i < 2; ++i)
        act("buychar", {{"flag", 1}, {"act", 0}, {"char", 1}, {"clv", "110000000000000000000000"}});
    act("rubyinfo");
    act("send_mail",
        {{"r_custno", friendNo}, {"s_nick", "player"}, {"t_type", "BE"}, {"t_data", 1}});
    for (const char* type : {"week", "mis_total"})
        act(std::string("rank_") + type, {{"sidx", 0}, {"lcnt", 100}, {"stage", 0}});
    for (const char* type : {"friend", "mis_friend"}) {
        act(std::string("rank_") + type,
            {{"sidx", 0}, {"lcnt", 100}, {"stage", 0}, {"friend", {"1011112222", "1033334444"}}});
    }
    // Refusals of the purchases (no rubies left, no such mail, no game started) still carry
    // the totals the client shows.
    for (int i = 0; i < 30; ++i) {
        // Continues use up the rubies until one is refused, which leaves none for the purchases
        // after it. The limit of 30 ends the loop if no refusal comes, and the errcode check below
        // then fails.
        refusals["continue"] = act("continue", json::object(), false);
        if (refusals["continue"]["info"]["errcode"] != "TRUE") break;
    }
    refusals["berry"] = act("berry", {{"value", "B1"}, {"full_time", 0}, {"plus", 0}}, false);
    refusals["buyslot"] = act("buyslot", {{"slot", 1}}, false);
    refusals["buychar"] =
        act("buychar", {{"flag", 1}, {"act", 0}, {"char", 2}, {"clv", ""}}, false);
    refusals["charge"] = act("charge", {{"cflag", "RTG"}, {"value", "G1"}}, false);
    // The same mail as above, already collected.
    refusals["get_mail"] = act("get_mail", {{"seqnum", mails[0]["seqnum"]}}, false);
    // The three earlier starts each had their save, so no game is open for this one.
    refusals["save"] = act(
        "save", {{"rid", "late"}, {"level", 1}, {"exp", 0}, {"gold", 0}, {"dayscore", 0}}, false);
    refusals["start"] =
        act("start", {{"play_type", 0}, {"full_time", 0}, {"plus", 0}, {"item_price", 5}}, false);

    // The loop follows the client's own list, so an action added there fails here until the setup
    // above sends it.
    for (const std::string& flag : ReplyReads::actions()) {
        SCOPED_TRACE(flag);
        ASSERT_TRUE(replies.count(flag)) << "no reply of " << flag << " was tried";
        const json& reply = replies[flag];
        EXPECT_EQ(reply["info"]["errcode"], "TRUE") << reply.dump();
        // Comparing with an empty list, rather than testing for emptiness, prints the offending
        // pointers on failure.
        EXPECT_EQ(ReplyReads::mismatches(reply, ReplyReads::of(flag)), std::vector<std::string>{})
            << reply.dump();
        for (const ReadField& field : ReplyReads::of(flag)) {
            // A list walked element by element must have had elements to check.
            const auto star = field.pointer.find("/*/");
            if (star == std::string::npos) continue;
            const json::json_pointer list(field.pointer.substr(0, star));
            EXPECT_FALSE(reply.at(list).empty()) << field.pointer;
        }
        // Actions without totals need no refusal to be tried.
        if (ReplyReads::totalsOf(flag).empty()) continue;
        ASSERT_TRUE(refusals.count(flag));
        EXPECT_NE(refusals[flag]["info"]["errcode"], "TRUE") << refusals[flag].dump();
        EXPECT_EQ(ReplyReads::mismatches(refusals[flag], ReplyReads::totalsOf(flag)),
                  std::vector<std::string>{})
            << refusals[flag].dump();
    }
}

// The table "What the client reads" in docs/protocol.md names, per action, the members of the
// client's list, written as result.quest[].type.
TEST(ProtocolDocTest, ListsWhatTheClientReadsPerAction) {
    std::ifstream in(std::string(TOLKA_SOURCE_DIR) + "/docs/protocol.md");
    ASSERT_TRUE(in.good());
    std::map<std::string, std::set<std::string>> documented;
    // Takes the action from the backquoted first cell and the members from the fourth, skipping
    // the two between. Lines of another shape are passed over.
    const std::regex row(R"(^\| `([a-z_]+)` \|[^|]*\|[^|]*\| ([^|]*) \|$)");
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, row)) continue;
        // The lookup creates the entry even if no member follows, so a row that says "nothing"
        // still counts as documented, with an empty set.
        std::set<std::string>& members = documented[match[1]];
        std::istringstream cell(match[2].str());
        for (std::string member; std::getline(cell, member, ',');) {
            // Strips blanks and backquotes from both ends. A cell of nothing else becomes empty
            // here, and the second erase then starts at 0 and does no harm.
            member.erase(0, member.find_first_not_of(" `"));
            member.erase(member.find_last_not_of(" `") + 1);
            if (!member.empty() && member != "nothing") members.insert(member);
        }
    }
    for (const std::string& flag : ReplyReads::actions()) {
        SCOPED_TRACE(flag);
        ASSERT_TRUE(documented.count(flag)) << "protocol.md has no row for " << flag;
        std::set<std::string> read;
        for (const ReadField& field : ReplyReads::of(flag)) {
            std::string member =
                std::regex_replace(field.pointer.substr(1), std::regex("/\\*"), "[]");
            member = std::regex_replace(member, std::regex("/0/"), "[0].");
            read.insert(std::regex_replace(member, std::regex("/"), "."));
        }
        // Sets are compared, so order does not matter, but a member missing on either side fails.
        EXPECT_EQ(documented[flag], read);
    }
}

}  // namespace
}  // namespace tolka
