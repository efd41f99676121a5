/*
 * Serves login by device, data reset, reading the whole record and changing contact details.
 * registerAll ties each handler to its flag, and the dispatcher runs the handler inside a store
 * transaction. ustate runs without a caller's account, so it stores its rows itself; init and
 * userupdt change the locked account behind call.me(), which the dispatcher writes back once they
 * succeed. A thrown ActionError leaves nothing stored.
 */
#include "server/actions/AccountActions.h"

#include "server/actions/PlayerRecord.h"
#include "server/util/CustomerNumber.h"
#include "server/util/SessionToken.h"

namespace tolka::server {

void AccountActions::registerAll(ActionTable& table) {
    using Access = ActionEntry::Access;
    using Mode = ActionEntry::Mode;
    // Public, since the caller may have no customer number or token yet: call.account is null in
    // ustate, so call.me() must not be used there.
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
        // Only the hash is stored; the token itself leaves in the reply. Replacing the hash makes
        // the account's earlier token stop matching.
        existing->tokenHash = SessionToken::hash(token);
        call.tx.updateAccount(*existing);
        reply.ucode = CustomerNumber::format(existing->id);
        reply.result.beginObject().member("user_state", 1).endObject();
    } else {
        // Counted on this branch only, so a known device can log in again without using up its
        // address's allowance.
        call.limits.newAccount(call.context);
        Account account;
        account.deviceId = deviceId;
        account.nick = nick;
        account.tokenHash = SessionToken::hash(token);
        account.createdAt = call.now();
        // The number is known only after the insert, so the range check has to follow it; its
        // throw rolls the new row back.
        account.id = call.tx.insertAccount(account);
        // Refused before anything is kept: a longer number could never log in.
        if (account.id > CustomerNumber::kMaxId)
            throw ActionError(errcode::kLimit, "no customer number is left for a new account");
        PlayerRecord::startOver(call.tx, account, call.rules.economy().start, call.now(), true);
        // The row was inserted before startOver ran, so the account is written again here; the
        // dispatcher does not do this for a public action.
        call.tx.updateAccount(account);
        reply.ucode = CustomerNumber::format(account.id);
        reply.result.beginObject().member("user_state", 0).endObject();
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
    reply.result.beginObject().member("user_state", 1).endObject();
    return reply;
}

// Registered as a read, so the dispatcher writes no account back afterwards; a change made to the
// account here would be lost.
ActionReply AccountActions::load(ActionCall& call) {
    static constexpr std::string_view kStages[10] = {"stage0", "stage1", "stage2", "stage3",
                                                     "stage4", "stage5", "stage6", "stage7",
                                                     "stage8", "stage9"};
    static constexpr std::string_view kItems[8] = {"item0", "item1", "item2", "item3",
                                                   "item4", "item5", "item6", "item7"};
    const Account& me = call.me();
    auto stages = PlayerRecord::stageScores(call.tx, me.id);
    auto week = call.tx.bestScore(weekBoard(call.rules.calendar().weekKey(call.now())), me.id);
    auto quests = call.tx.quests(me.id);
    ActionReply reply;
    JsonWriter& out = reply.result;
    out.beginObject()
        .member("level", me.level)
        .member("exp", me.exp)
        .member("gold", me.gold)
        .member("ruby", me.ruby)
        .member("full_time", me.berryFullTime)
        .member("plus", me.berryPlus)
        .member("slot0", me.slot0)
        .member("slot1", me.slot1)
        .member("char_level", me.charLevel);
    for (int stage = 0; stage < 10; ++stage) out.member(kStages[stage], stages[stage]);
    // A player without a score on this week's board gets 0.
    out.member("suvstage", week.value_or(0));
    for (int item = 0; item < 8; ++item) out.member(kItems[item], me.items[item]);
    out.key("quest").beginArray();
    for (const auto& quest : quests)
        out.beginObject().member("type", quest.type).member("play_date", quest.time).endObject();
    out.endArray().member("mobile", me.mobile).endObject();
    return reply;
}

ActionReply AccountActions::userupdt(ActionCall& call) {
    Account& me = call.me();
    // With 9 digits, for example, the stored number stays as it was while the nickname still
    // changes.
    std::string mobile = PlayerRecord::phoneDigits(call.value.text("mobile", 64));
    me.nick = PlayerRecord::checkedNick(call.value.text("nick"));
    // A number that is not a whole phone number would match nobody's contacts.
    if (mobile.size() == 10) me.mobile = mobile;
    // An empty reply means success: its code starts as kOk and its result is sent as {}.
    return {};
}

}  // namespace tolka::server
