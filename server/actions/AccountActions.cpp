#include "server/actions/AccountActions.h"

#include "server/actions/PlayerRecord.h"
#include "server/util/CustomerNumber.h"
#include "server/util/SessionToken.h"

namespace tolka::server {

void AccountActions::registerAll(ActionTable& table) {
    using Access = ActionEntry::Access;
    using Mode = ActionEntry::Mode;
    table.add("ustate", {Endpoint::Action, Access::Public, Mode::Write, ustate});
    table.add("init", {Endpoint::Action, Access::Account, Mode::Write, init});
    table.add("load", {Endpoint::Action, Access::Account, Mode::Read, load});
    table.add("userupdt", {Endpoint::Action, Access::Account, Mode::Write, userupdt});
}

// Finds the account of a device or makes a new one; either way a fresh session token.
ActionReply AccountActions::ustate(ActionCall& call) {
    std::string deviceId = call.value.text("id", 128);
    if (deviceId.empty()) throw ActionError(errcode::kParam, "field \"id\" is empty");
    std::string nick = PlayerRecord::checkedNick(call.value.text("nick"));
    std::string token = SessionToken::generate();

    ActionReply reply;
    auto existing = call.tx.accountByDevice(deviceId);
    if (existing) {
        existing->nick = nick;
        existing->tokenHash = SessionToken::hash(token);
        call.tx.updateAccount(*existing);
        reply.ucode = CustomerNumber::format(existing->id);
        reply.result = {{"user_state", 1}};
    } else {
        call.limits.newAccount(call.context);
        Account account;
        account.deviceId = deviceId;
        account.nick = nick;
        account.tokenHash = SessionToken::hash(token);
        account.createdAt = call.now();
        account.id = call.tx.insertAccount(account);
        // Refused before anything is kept: a longer number could never log in.
        if (account.id > CustomerNumber::kMaxId)
            throw ActionError(errcode::kLimit, "no customer number is left for a new account");
        PlayerRecord::startOver(call.tx, account, call.rules.economy().start, call.now(), true);
        call.tx.updateAccount(account);
        reply.ucode = CustomerNumber::format(account.id);
        reply.result = {{"user_state", 0}};
    }
    reply.token = token;
    return reply;
}

// The data reset; right after a first login the account is still as it started.
ActionReply AccountActions::init(ActionCall& call) {
    call.value.text("id", 128);
    Account& me = call.me();
    me.nick = PlayerRecord::checkedNick(call.value.text("nick"));
    // On a fresh account this changes nothing: it already holds the starting values.
    PlayerRecord::startOver(call.tx, me, call.rules.economy().start, call.now(), false);
    ActionReply reply;
    reply.result = {{"user_state", 1}};
    return reply;
}

ActionReply AccountActions::load(ActionCall& call) {
    const Account& me = call.me();
    nlohmann::json result = {{"level", me.level},
                             {"exp", me.exp},
                             {"gold", me.gold},
                             {"ruby", me.ruby},
                             {"full_time", me.berryFullTime},
                             {"plus", me.berryPlus},
                             {"slot0", me.slot0},
                             {"slot1", me.slot1},
                             {"char_level", me.charLevel}};
    auto stages = PlayerRecord::stageScores(call.tx, me.id);
    for (int stage = 0; stage < 10; ++stage)
        result["stage" + std::to_string(stage)] = stages[stage];
    auto week = call.tx.bestScore(weekBoard(call.rules.calendar().weekKey(call.now())), me.id);
    result["suvstage"] = week.value_or(0);
    for (int item = 0; item < 8; ++item) result["item" + std::to_string(item)] = me.items[item];
    nlohmann::json quests = nlohmann::json::array();
    for (const auto& quest : call.tx.quests(me.id))
        quests.push_back({{"type", quest.type}, {"play_date", quest.time}});
    result["quest"] = quests;
    result["mobile"] = me.mobile;
    ActionReply reply;
    reply.result = result;
    return reply;
}

ActionReply AccountActions::userupdt(ActionCall& call) {
    Account& me = call.me();
    std::string mobile = PlayerRecord::phoneDigits(call.value.text("mobile", 64));
    me.nick = PlayerRecord::checkedNick(call.value.text("nick"));
    // A number that is not a whole phone number would match nobody's contacts.
    if (mobile.size() == 10) me.mobile = mobile;
    return {};
}

}  // namespace tolka::server
