/*
 * Handles events, the daily stamp, friends found by phone number, and mails. Rewards from attend
 * and friendList are not credited there: they leave through PlayerRecord::sendGift as mails,
 * mailList shows them and getMail pays them out, using a Wallet for currencies. friendList also
 * stores the friends that sendMail later checks with isFriend. mailList, getMail and the cleanup
 * in attend share one cutoff, mailCutoff().
 */
#include "server/actions/SocialActions.h"

#include <set>

#include "rules/Characters.h"
#include "server/actions/Contacts.h"
#include "server/actions/PlayerRecord.h"
#include "server/actions/Wallet.h"
#include "server/util/CustomerNumber.h"

namespace tolka::server {
namespace {

// A mail is kept for mailKeepDays: with 10 days and a clock of 1,000,000 the cutoff is 1,000,000 -
// 864,000 = 136,000. The day count is widened to 64 bits before the multiplication, so a large
// setting cannot overflow an int.
int64_t mailCutoff(const ActionCall& call) {
    return call.now() - int64_t{call.rules.economy().mailKeepDays} * 86400;
}

}  // namespace

// evt can be Public because it does not use call.me(). The two Read entries, evt and mail_list,
// change nothing; a handler that begins to write needs Mode::Write.
void SocialActions::registerAll(ActionTable& table) {
    using Access = ActionEntry::Access;
    using Mode = ActionEntry::Mode;
    table.add("evt", {Endpoint::Action, Access::Public, Mode::Read, evt});
    table.add("attend", {Endpoint::Action, Access::Account, Mode::Write, attend});
    table.add("friend_list", {Endpoint::FriendList, Access::Account, Mode::Write, friendList});
    table.add("mail_list", {Endpoint::Action, Access::Account, Mode::Read, mailList});
    table.add("send_mail", {Endpoint::Action, Access::Account, Mode::Write, sendMail});
    table.add("get_mail", {Endpoint::Action, Access::Account, Mode::Write, getMail,
                           ActionEntry::Refusals::WithTotals});
}

// Running events of the settings file and of the database, texts in the asked language.
ActionReply SocialActions::evt(ActionCall& call) {
    bool english = call.value.text("lang", 8) == "en";
    std::vector<EventRecord> events;
    // Events from the settings are checked against the clock here, with both ends included, and
    // come before those of the database.
    for (const auto& e : call.rules.settings().events)
        if (e.sdate <= call.now() && call.now() <= e.edate) events.push_back(e);
    for (auto& e : call.tx.events(call.now())) events.push_back(std::move(e));
    ActionReply reply;
    reply.result.beginArray();
    for (const auto& e : events)
        reply.result.beginObject()
            .member("type", e.type)
            .member("sdate", e.sdate)
            .member("edate", e.edate)
            .member("desc", english ? e.descEn : e.descKo)
            .member("banner_k", e.bannerK)
            .member("banner_e", e.bannerE)
            .member("data", e.data)
            .endObject();
    reply.result.endArray();
    return reply;
}

// The first request of a local day sets a stamp: the next one of a card when the player also
// came the day before, else the first of a new card. Each stamp's gift arrives as a mail. Later
// requests of the same day answer 0, which shows no card.
ActionReply SocialActions::attend(ActionCall& call) {
    Account& me = call.me();
    const auto& calendar = call.rules.calendar();
    int today = calendar.dayKey(call.now());
    ActionReply reply;
    if (me.attendDay == today) {
        reply.result.beginObject().member("attend", 0).endObject();
        return reply;
    }
    const auto& rewards = call.rules.economy().attendanceRewards;
    // Has to be worked out before attendDay takes today's key below.
    bool consecutive = me.attendDay == calendar.previousDayKey(call.now());
    int card = static_cast<int>(rewards.size());
    // With a card of 7 stamps, stamp 3 yesterday gives 4 today and pays rewards[3]; stamp 7
    // yesterday, or a missed day, gives 1 and pays rewards[0]. A stored streak beyond a shortened
    // card also restarts at 1, which keeps the index inside rewards.
    me.attendStreak = consecutive && me.attendStreak < card ? me.attendStreak + 1 : 1;
    me.attendDay = today;
    PlayerRecord::sendGift(call.tx, call.rules, me.id, rewards[me.attendStreak - 1], call.now());
    // Runs at most once per player and day, since repeated requests have returned above.
    call.tx.deleteMailsBefore(me.id, mailCutoff(call));
    reply.result.beginObject().member("attend", me.attendStreak).endObject();
    return reply;
}

// Which contacts play the game. They become the player's friends (who may receive strawberries)
// and count towards the invitation rewards: each phone number once, and only when an account
// on it has played, so accounts made for the purpose on one number do not pay.
ActionReply SocialActions::friendList(ActionCall& call) {
    Account& me = call.me();
    std::vector<std::string> numbers;
    for (auto& number : Contacts::numbers(call))
        if (number != me.mobile) numbers.push_back(std::move(number));
    std::vector<Account> friends;
    std::vector<int64_t> friendIds;
    std::set<std::string> invited;
    for (auto& other : call.tx.accountsByMobile(numbers)) {
        if (other.id == me.id) continue;
        // Accounts may share a number: each becomes a friend, but the set counts the number once.
        // The id and number are read before the record is moved away.
        if (PlayerRecord::hasPlayed(other)) invited.insert(other.mobile);
        friendIds.push_back(other.id);
        friends.push_back(std::move(other));
    }
    auto stages = call.tx.stageScores(friendIds);
    ActionReply reply;
    reply.result.beginObject().key("list").beginArray();
    for (const auto& other : friends)
        reply.result.beginObject()
            .member("mobile", other.mobile)
            .member("mis_stage", PlayerRecord::furthestStage(stages[other.id]))
            .member("user_thumb", PlayerRecord::pictureAddress(call.rules, other.id))
            .endObject();
    reply.result.endArray().endObject();
    call.tx.replaceFriends(me.id, friendIds);
    // The count is tested first, so a reward not yet reached is not claimed and stays open. With
    // rewards at 5 and 10 friends and 7 invited numbers, only the one at 5 is claimed.
    for (const auto& reward : call.rules.economy().inviteRewards)
        if (static_cast<int>(invited.size()) >= reward.friends &&
            call.tx.claimInviteReward(me.id, reward.friends))
            PlayerRecord::sendGift(call.tx, call.rules, me.id, reward.gift, call.now());
    return reply;
}

// Listing leaves the mails in place; seqnum is the value getMail expects back. The cutoff is
// passed along because getMail refuses older mails.
ActionReply SocialActions::mailList(ActionCall& call) {
    ActionReply reply;
    reply.result.beginObject().key("list").beginArray();
    for (const auto& mail :
         call.tx.mails(call.me().id, mailCutoff(call), call.rules.economy().mailListLimit))
        reply.result.beginObject()
            .member("seqnum", mail.seq)
            .member("s_custno", mail.senderCustno)
            .member("nick", mail.senderNick)
            .member("type", mail.type)
            .member("data", mail.amount)
            .endObject();
    reply.result.endArray().endObject();
    return reply;
}

// Players give each other one strawberry, once per friend and day; other gifts come only from
// the server.
ActionReply SocialActions::sendMail(ActionCall& call) {
    Account& me = call.me();
    auto receiverId = CustomerNumber::parse(call.value.text("r_custno", 16));
    call.value.text("s_nick", 256);
    std::string type = call.value.text("t_type", 8);
    int64_t amount = call.value.integer("t_data");
    if (!receiverId)
        throw ActionError(errcode::kParam, "field \"r_custno\" is not a customer number");
    if (type != "BE" || amount != 1)
        return ActionReply::refused(errcode::kParam, "players send one strawberry");
    if (*receiverId == me.id) return ActionReply::refused(errcode::kParam, "a gift to oneself");
    auto receivers = call.tx.accountsById({*receiverId});
    if (receivers.empty()) return ActionReply::refused(errcode::kNotFound, "no such player");
    if (!call.tx.isFriend(me.id, *receiverId))
        return ActionReply::refused(errcode::kState, "not a friend");
    if (receivers[0].berryAccept != "Y")
        return ActionReply::refused(errcode::kState, "the friend accepts no strawberries");
    // Kept as the last check because it records the day's gift: a refusal above must not use up
    // the one strawberry for this friend.
    if (!call.tx.recordGift(me.id, *receiverId, call.rules.calendar().dayKey(call.now())))
        return ActionReply::refused(errcode::kLimit, "a strawberry was sent to this friend today");
    call.tx.deleteGiftsBefore(me.id, call.rules.calendar().previousDayKey(call.now()));
    // The nick comes from the account, not from the s_nick sent by the client, and type and amount
    // are fixed. No Wallet is involved, so the gift costs the sender nothing.
    call.tx.insertMail(
        {0, *receiverId, CustomerNumber::format(me.id), me.nick, "BE", 1, call.now()});
    return {};
}

// Takes the mail out of the mailbox and credits it in the same transaction.
ActionReply SocialActions::getMail(ActionCall& call) {
    Account& me = call.me();
    int64_t seq = call.value.integer("seqnum", 1, INT64_MAX);
    call.value.optionalText("char_level", 64);
    auto mail = call.tx.takeMail(me.id, seq);
    if (!mail || mail->sentAt <= mailCutoff(call))
        return ActionReply::refused(errcode::kNotFound, "no such mail");
    Wallet wallet(call.tx, me, call.now(), "mail:" + mail->type, std::to_string(seq));
    // Wallet::grant throws on a negative amount, so a negative stored one counts as 0.
    int64_t amount = std::max<int64_t>(0, mail->amount);
    if (mail->type == "BE") {
        wallet.setBerries(call.rules.berries().add(wallet.berries(), call.now(), amount));
    } else if (mail->type == "AGD") {
        wallet.grant(Currency::Gold, amount);
    } else if (mail->type == "ARB") {
        wallet.grant(Currency::Ruby, amount);
    } else if (mail->type == "ACH") {
        // A character gift ignores the mail's amount; which character it gives comes from the
        // economy settings.
        me.charLevel = rules::Characters::raised(me.charLevel, call.rules.economy().giftCharacter);
    }
    ActionReply reply;
    reply.result.beginObject();
    PlayerRecord::totals(reply.result, me);
    reply.result.endObject();
    return reply;
}

}  // namespace tolka::server
