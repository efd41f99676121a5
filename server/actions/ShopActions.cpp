/*
 * Serves the actions that open games, spend or exchange gold, rubies and strawberries, and equip
 * characters. The paid handlers keep one order: check the request, refuse while the account is
 * still untouched, then pay, apply the purchase and build the reply from the changed account.
 * Prices come from the economy settings, except in start, where the client sends one that must
 * match a possible selection of items. start also sets the play type without which a later save is
 * refused.
 */
#include "server/actions/ShopActions.h"

#include "rules/Characters.h"
#include "server/actions/PlayerRecord.h"
#include "server/actions/Wallet.h"
#include "server/game/StartPrice.h"

namespace tolka::server {
namespace {

// "B3" or "G5": the package number after the letter, 0 when malformed or out of range.
std::size_t packageNumber(const std::string& code, char letter, std::size_t count) {
    // Only one digit is read, so a tenth package could not be named. With 4 packages, B3 gives 3,
    // while B5, B0 and B12 give 0, which callers refuse.
    if (code.size() != 2 || code[0] != letter || code[1] < '1' || code[1] > '9') return 0;
    std::size_t number = static_cast<std::size_t>(code[1] - '0');
    return number <= count ? number : 0;
}

}  // namespace

void ShopActions::registerAll(ActionTable& table) {
    using Access = ActionEntry::Access;
    using Mode = ActionEntry::Mode;
    // Given to the actions that take payment; the others refuse without totals.
    constexpr auto kTotals = ActionEntry::Refusals::WithTotals;
    table.add("start", {Endpoint::Action, Access::Account, Mode::Write, start, kTotals});
    table.add("continue", {Endpoint::Action, Access::Account, Mode::Write, continueGame, kTotals});
    table.add("berry", {Endpoint::Action, Access::Account, Mode::Write, berry, kTotals});
    table.add("onoff_berry", {Endpoint::Action, Access::Account, Mode::Write, onoffBerry});
    table.add("buyslot", {Endpoint::Action, Access::Account, Mode::Write, buySlot, kTotals});
    table.add("buychar", {Endpoint::Action, Access::Account, Mode::Write, buyChar, kTotals});
    table.add("usedchar", {Endpoint::Action, Access::Account, Mode::Write, usedChar});
    table.add("charge", {Endpoint::Action, Access::Account, Mode::Write, charge, kTotals});
    table.add("rubyinfo", {Endpoint::Action, Access::Account, Mode::Read, rubyInfo});
}

// One strawberry by the spending rule and the gold of the chosen items. The strawberry fields
// the client sends are its own view; the server's clock and record decide.
ActionReply ShopActions::start(ActionCall& call) {
    Account& me = call.me();
    int playType = static_cast<int>(call.value.integer("play_type", 0, 3));
    int64_t price = call.value.integer("item_price", 0, 1'000'000);
    // Both fields must be whole numbers, but their values are not used.
    call.value.integer("full_time");
    call.value.integer("plus");

    // The furthest stage is part of the price check, together with the play type.
    int furthest = PlayerRecord::furthestStage(PlayerRecord::stageScores(call.tx, me.id));
    if (!StartPrice::valid(call.rules.economy(), price, playType, furthest))
        return ActionReply::refused(errcode::kParam, "no selection of items has this price");
    Wallet wallet(call.tx, me, call.now(), "start");
    // spendOne only works out what would be left. The account changes at setBerries, after the
    // gold has been checked, so a refusal for lack of gold costs no strawberry.
    auto spent = call.rules.berries().spendOne(wallet.berries(), call.now());
    if (!spent) return ActionReply::refused(errcode::kNoBerry, "no strawberry left");
    if (!wallet.has(Currency::Gold, price))
        return ActionReply::refused(errcode::kNoFunds, "not enough gold");
    wallet.pay(Currency::Gold, price);
    wallet.setBerries(*spent);
    // Opens the game for save. A start while another game is still open replaces its play type, so
    // that game can no longer be saved as what it was.
    me.playType = playType;

    ActionReply reply;
    reply.result.beginObject();
    PlayerRecord::balances(reply.result, me);
    PlayerRecord::berries(reply.result, me);
    reply.result.endObject();
    return reply;
}

ActionReply ShopActions::continueGame(ActionCall& call) {
    Account& me = call.me();
    // No request field is read here: the price comes from the settings alone.
    int64_t price = call.rules.economy().continueRuby;
    Wallet wallet(call.tx, me, call.now(), "continue");
    if (!wallet.has(Currency::Ruby, price))
        return ActionReply::refused(errcode::kNoFunds, "not enough rubies");
    wallet.pay(Currency::Ruby, price);
    return PlayerRecord::balancesReply(me);
}

ActionReply ShopActions::berry(ActionCall& call) {
    Account& me = call.me();
    std::string code = call.value.text("value", 8);
    call.value.integer("full_time");
    call.value.integer("plus");
    const auto& packages = call.rules.economy().berryPackages;
    std::size_t number = packageNumber(code, 'B', packages.size());
    if (number == 0) return ActionReply::refused(errcode::kParam, "no such package");
    // Codes count from 1 and the list from 0, so B1 is packages[0]; the test for 0 above keeps the
    // index from wrapping.
    const auto& package = packages[number - 1];
    Wallet wallet(call.tx, me, call.now(), "berry", code);
    if (!wallet.has(Currency::Ruby, package.ruby))
        return ActionReply::refused(errcode::kNoFunds, "not enough rubies");
    wallet.pay(Currency::Ruby, package.ruby);
    wallet.setBerries(call.rules.berries().add(wallet.berries(), call.now(), package.count));
    ActionReply reply;
    // Gold is left out, as this purchase does not touch it.
    reply.result.beginObject().member("ruby", me.ruby);
    PlayerRecord::berries(reply.result, me);
    reply.result.endObject();
    return reply;
}

ActionReply ShopActions::onoffBerry(ActionCall& call) {
    std::string value = call.value.text("value", 1);
    if (value != "Y" && value != "N")
        throw ActionError(errcode::kParam, "field \"value\" is Y or N");
    // Kept as the letter itself, which the friend ranking sends on as berryYN.
    call.me().berryAccept = value;
    return {};
}

ActionReply ShopActions::buySlot(ActionCall& call) {
    Account& me = call.me();
    // Only slot 1 is for sale, so any other number is a parameter error.
    call.value.integer("slot", 1, 1);
    // slot1 has three kinds of value: -2 locked, -1 open but empty, and from 0 up the entry it
    // holds. Only a locked slot can be bought, so a repeated purchase is not charged again.
    if (me.slot1 != -2) return ActionReply::refused(errcode::kState, "the slot is open already");
    int64_t price = call.rules.economy().slotRuby;
    Wallet wallet(call.tx, me, call.now(), "buyslot");
    if (!wallet.has(Currency::Ruby, price))
        return ActionReply::refused(errcode::kNoFunds, "not enough rubies");
    wallet.pay(Currency::Ruby, price);
    // Open and empty; usedChar can now put an entry here.
    me.slot1 = -1;
    ActionReply reply;
    reply.result.beginObject().member("ruby", me.ruby).member("slot", 1).endObject();
    return reply;
}

// The client draws; the server checks that the entry can come from that draw, charges it and
// raises the level itself. An entry at its highest level is charged and stays as it is.
ActionReply ShopActions::buyChar(ActionCall& call) {
    Account& me = call.me();
    int type = static_cast<int>(call.value.integer("flag", 0, 1));
    int entry = static_cast<int>(call.value.integer("char", 0, rules::Characters::COUNT - 1));
    // act and clv must be present and well formed, but the result does not depend on them.
    call.value.integer("act", -1, 1);
    call.value.text("clv", 64);
    if (!rules::Characters::drawGives(type, entry))
        return ActionReply::refused(errcode::kParam, "this draw cannot give that character");
    const auto& economy = call.rules.economy();
    // Draw type 0 is paid in gold and type 1 in rubies, each at its own price.
    Currency currency = type == 0 ? Currency::Gold : Currency::Ruby;
    int64_t price = type == 0 ? economy.drawGold : economy.drawRuby;
    Wallet wallet(call.tx, me, call.now(), "buychar", std::to_string(entry));
    if (!wallet.has(currency, price))
        return ActionReply::refused(errcode::kNoFunds, "not enough to draw");
    wallet.pay(currency, price);
    me.charLevel = rules::Characters::raised(me.charLevel, entry);
    ActionReply reply;
    reply.result.beginObject();
    PlayerRecord::balances(reply.result, me);
    reply.result.member("char_level", me.charLevel).endObject();
    return reply;
}

// Equipping: each slot holds an owned entry or is empty; the second stays locked until bought;
// one entry cannot sit in both.
ActionReply ShopActions::usedChar(ActionCall& call) {
    Account& me = call.me();
    int used0 = static_cast<int>(call.value.integer("used0", -2, rules::Characters::COUNT - 1));
    int used1 = static_cast<int>(call.value.integer("used1", -2, rules::Characters::COUNT - 1));
    // -1 empties a slot. The test for 0 and up comes first, so the level is never looked up for a
    // negative entry.
    auto usable = [&me](int value) {
        return value == -1 || (value >= 0 && rules::Characters::level(me.charLevel, value) > 0);
    };
    // While the slot is locked, used1 must be -2, and once it is open, -2 is refused; equipping
    // can therefore neither open nor lock it.
    bool secondOk = me.slot1 == -2 ? used1 == -2 : usable(used1);
    // The comparison starts at 0 because both slots may be empty, with -1 in each.
    if (!usable(used0) || !secondOk || (used0 >= 0 && used0 == used1))
        return ActionReply::refused(errcode::kParam, "these characters cannot be equipped");
    me.slot0 = used0;
    me.slot1 = used1;
    return {};
}

// The client reads only E9999 and E9990 as a refused exchange (any other code as done), so a
// malformed request is refused as an exchange that does not exist.
ActionReply ShopActions::charge(ActionCall& call) {
    Account& me = call.me();
    std::string flag, code;
    // If cflag fails, value is not read either. An empty code makes packageNumber return 0, so the
    // refusal below covers both cases.
    try {
        flag = call.value.text("cflag", 8);
        code = call.value.text("value", 8);
    } catch (const ActionError&) {
        // What was not read stays empty and is refused below.
    }
    const auto& packages = call.rules.economy().goldPackages;
    std::size_t number = packageNumber(code, 'G', packages.size());
    if (flag != "RTG" || number == 0)
        return ActionReply::refused(errcode::kRefused, "no such exchange");
    const auto& package = packages[number - 1];
    Wallet wallet(call.tx, me, call.now(), "charge", code);
    if (!wallet.has(Currency::Ruby, package.ruby))
        return ActionReply::refused(errcode::kNoFunds, "not enough rubies");
    // Paid and granted through the same wallet after the check for funds, so the reply shows both
    // balances after the exchange.
    wallet.pay(Currency::Ruby, package.ruby);
    wallet.grant(Currency::Gold, package.gold);
    return PlayerRecord::balancesReply(me);
}

ActionReply ShopActions::rubyInfo(ActionCall& call) {
    ActionReply reply;
    // Registered as a read: it reports the rubies and changes nothing.
    reply.result.beginObject().member("ruby", call.me().ruby).endObject();
    return reply;
}

}  // namespace tolka::server
