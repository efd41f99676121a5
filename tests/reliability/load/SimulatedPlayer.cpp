/*
 * Plays one phone against the servers and journals what they acknowledged, for a later audit. All
 * requests pass through send(), which counts them and records refusals that a correct client
 * should not get; sendUntilAnswered() adds the repeating. signUp() has to succeed first, since it
 * sets the account that later requests carry and the code that other players read in befriend().
 * play() then picks random actions, and the random choices and the journal belong to this player
 * alone.
 */
#include "tests/reliability/load/SimulatedPlayer.h"

#include <thread>

namespace tolka::proof {
namespace {

using nlohmann::json;

// A phone gives a lost save this long after the load's end to get through.
constexpr auto kSaveGrace = std::chrono::seconds(20);

}  // namespace

SimulatedPlayer::SimulatedPlayer(int index, const std::string& runTag, std::vector<uint16_t> ports,
                                 uint32_t seed)
    : index_(index),
      runTag_(runTag),
      client_(std::move(ports), static_cast<unsigned>(index)),
      random_(seed) {
    char digits[16];
    // Index 42 gives 01070000042. The buffer has room for any int.
    std::snprintf(digits, sizeof digits, "0107%07d", index);
    mobile_ = digits;
}

void SimulatedPlayer::problem(const std::string& what) {
    journal_.problems.push_back("player " + std::to_string(index_) + ": " + what);
}

Outcome SimulatedPlayer::send(const std::string& flag, const json& value, bool friendListEndpoint) {
    Outcome outcome = client_.call(flag, value, friendListEndpoint);
    stats_.add(flag, outcome);
    // These three are problems whichever action got them; other refusals are for the caller to
    // judge.
    if (outcome.errcode == "E_AUTH" || outcome.errcode == "E_FORMAT" ||
        outcome.errcode == "E_ACTION")
        problem(flag + " refused " + outcome.errcode + ": " + outcome.reply.dump().substr(0, 200));
    return outcome;
}

Outcome SimulatedPlayer::sendUntilAnswered(const std::string& flag, const json& value,
                                           Clock::time_point giveUp, bool friendListEndpoint) {
    for (;;) {
        Outcome outcome = send(flag, value, friendListEndpoint);
        // The time is checked after sending, so even a call made past giveUp sends once. A refusal
        // is an answer and ends the loop; after a loss the client has already moved to the next
        // instance.
        if (!outcome.lost() || Clock::now() >= giveUp) return outcome;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool SimulatedPlayer::signUp(Clock::time_point giveUp) {
    const json who = {{"id", runTag_ + "-device-" + std::to_string(index_)},
                      {"nick", "proof" + std::to_string(index_)}};
    Outcome login = sendUntilAnswered("ustate", who, giveUp);
    if (!login.ok()) {
        problem("ustate: " + login.errcode);
        return false;
    }
    // Set before init and userupdt, so that both carry the new ucode and token.
    client_.setAccount(login.reply["info"].value("ucode", ""),
                       login.reply["info"].value("token", ""));
    // The ucode must be a decimal number: it doubles as the account id that the starting gifts are
    // addressed to.
    journal_.accountId = std::stoll(client_.ucode());
    Outcome init = sendUntilAnswered("init", who, giveUp);
    Outcome phone =
        sendUntilAnswered("userupdt", {{"mobile", mobile_}, {"nick", who["nick"]}}, giveUp);
    if (!init.ok() || !phone.ok()) {
        problem("init or userupdt: " + init.errcode + " " + phone.errcode);
        return false;
    }
    return true;
}

json SimulatedPlayer::contacts() const {
    // The phone's own number comes first, also when it has no friends.
    json list = json::array({mobile_});
    for (const auto& m : friendMobiles_) list.push_back(m);
    return list;
}

void SimulatedPlayer::befriend(const std::vector<const SimulatedPlayer*>& friends,
                               Clock::time_point giveUp) {
    // The others must have signed up by now, or their codes would be empty.
    for (const auto* other : friends) {
        friendCodes_.push_back(other->ucode());
        friendMobiles_.push_back(other->mobile());
    }
    Outcome reply = sendUntilAnswered("friend_list", {{"friend", contacts()}}, giveUp, true);
    if (!reply.ok()) problem("friend_list: " + reply.errcode);
}

void SimulatedPlayer::play(Clock::time_point deadline) {
    // Kept for game(), which lets a save run past it by kSaveGrace.
    deadline_ = deadline;
    // Operator gifts wait in the mailbox from before the load; the first thing is to take them.
    collectMail();
    // One call takes at most one mail, and two gifts are waiting.
    collectMail();
    while (Clock::now() < deadline) {
        // The bounds are running totals: a game gets 38 - 8 = 30 rolls in 100, the friends'
        // ranking the last 7.
        const unsigned roll = random_() % 100;
        if (roll < 8) {
            send("load", json::object());
        } else if (roll < 38) {
            game();
        } else if (roll < 46) {
            Outcome charge = send("charge", {{"cflag", "RTG"}, {"value", "G1"}});
            // A charge whose answer was lost may have been booked all the same; it is neither
            // counted nor repeated.
            if (charge.ok()) ++journal_.ackedCharges;
        } else if (roll < 54) {
            draw();
        } else if (roll < 58) {
            buyStrawberries("B1");
        } else if (roll < 66) {
            gift();
        } else if (roll < 78) {
            collectMail();
        } else if (roll < 81) {
            send("attend", json::object());
        } else if (roll < 93) {
            ranking(false);
        } else {
            ranking(true);
        }
    }
}

void SimulatedPlayer::game() {
    const json start = {{"play_type", 0}, {"item_price", 0}, {"full_time", 0}, {"plus", 0}};
    Outcome started = send("start", start);
    // One purchase and one more start; the check below then judges the second answer.
    if (started.errcode == "E_BERRY") {
        buyStrawberries("B6");
        started = send("start", start);
    }
    // A start whose answer was lost may have begun the game: the save finds out.
    if (!started.ok() && !started.lost()) return;
    saveGame(deadline_ + kSaveGrace);
}

void SimulatedPlayer::saveGame(Clock::time_point giveUp) {
    // Made once per save and kept through the repeats, so the server can tell a repeat from a new
    // save. Player 4's third save ends in -4-3.
    const std::string rid = runTag_ + "-" + std::to_string(index_) + "-" + std::to_string(++saves_);
    const int64_t gold = 1 + static_cast<int64_t>(random_() % 50);
    const json save = {{"rid", rid},
                       {"level", 1},
                       {"exp", 0},
                       {"gold", gold},
                       {"dayscore", static_cast<int64_t>(random_() % 100000)},
                       {"stage", "suvstage"}};
    // Noted before sending, so a save that was applied but never answered is still known to the
    // journal.
    journal_.sentSaves.insert(rid);
    Outcome saved = sendUntilAnswered("save", save, giveUp);
    if (!saved.ok()) {
        // Only a lost start may leave nothing to save.
        if (!saved.lost() && saved.errcode != "E_STATE")
            problem("save " + rid + ": " + saved.errcode);
        return;
    }
    journal_.ackedSaves[rid] = gold;
    // A phone that did not see the answer sends the same save again: it must not pay twice.
    if (random_() % 10 == 0) {
        // The journal is left alone here: the gold is expected once however often the save is
        // sent. A lost repeat proves nothing, but a refused one is a problem, even with E_STATE.
        Outcome again = sendUntilAnswered("save", save, giveUp);
        if (again.ok() && again.result() != saved.result())
            problem("a repeated save " + rid + " answered differently");
        if (!again.ok() && !again.lost()) problem("a repeated save " + rid + ": " + again.errcode);
    }
}

void SimulatedPlayer::collectMail() {
    Outcome list = send("mail_list", json::object());
    if (!list.ok() || !list.result().contains("list") || list.result()["list"].empty()) return;
    const json& mail = list.result()["list"][random_() % list.result()["list"].size()];
    const int64_t seq = mail.value("seqnum", int64_t{0});
    // Sent once only. If the answer is lost, the mail may be gone without being counted as
    // collected.
    Outcome taken = send("get_mail", {{"seqnum", seq}});
    if (taken.ok()) {
        journal_.collectedType[seq] = mail.value("type", "");
        // A new entry starts at 0, so the first collect makes 1 and a second TRUE for the same
        // number makes 2.
        if (++journal_.collected[seq] > 1)
            problem("mail " + std::to_string(seq) + " collected twice");
    }
    // The same mail once more, through another instance: it is gone.
    if (taken.ok() && random_() % 4 == 0) {
        // With a single port this comes back to the same instance, over a new connection.
        client_.switchInstance();
        Outcome again = send("get_mail", {{"seqnum", seq}});
        if (again.ok()) problem("mail " + std::to_string(seq) + " collected twice");
    }
}

void SimulatedPlayer::buyStrawberries(const char* package) {
    // The answer is not looked at; in game() the second start shows whether the purchase helped.
    send("berry", {{"value", package}, {"full_time", 0}, {"plus", 0}});
}

void SimulatedPlayer::draw() {
    // Normal draws give grades 0 and 1 (entry % 3).
    int entry = static_cast<int>(random_() % 24);
    // Moves 2 to 1, 5 to 4 and so on up to 23 to 22, so entries of grade 1 come up twice as often
    // as those of grade 0.
    if (entry % 3 == 2) --entry;
    Outcome drawn = send("buychar", {{"flag", 0}, {"char", entry}, {"act", 1}, {"clv", ""}});
    if (drawn.ok()) ++journal_.ackedDraws[entry];
}

void SimulatedPlayer::gift() {
    // A run with a single player has no friends, and the modulo below needs at least one.
    if (friendCodes_.empty()) return;
    const std::string& to = friendCodes_[random_() % friendCodes_.size()];
    send("send_mail", {{"r_custno", to}, {"s_nick", "proof"}, {"t_type", "BE"}, {"t_data", 1}});
}

void SimulatedPlayer::ranking(bool friends) {
    json value = {{"sidx", 0}, {"lcnt", 20}};
    if (friends) value["friend"] = contacts();
    send(friends ? "rank_friend" : "rank_week", value);
}

}  // namespace tolka::proof
