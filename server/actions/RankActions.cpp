/*
 * Serves four ranking reads with two handlers. registerAll pairs each flag with a handler and with
 * a function that picks the board, the current week's or a mission stage's. The handler everyone
 * replies with a page of the whole board, whose text is shared between requests, and the caller's
 * own rank; friends sorts the caller with the accounts found through the contact list and adds the
 * day's gift receivers. Both take their rows from windowOf and echo the flag.
 */
#include "server/actions/RankActions.h"

#include <algorithm>

#include "server/actions/Contacts.h"
#include "server/actions/PlayerRecord.h"
#include "server/util/CustomerNumber.h"

namespace tolka::server {
namespace {

constexpr int kMaxRows = 100;

struct Window {
    int offset = 0;
    int limit = 0;
};

// A page deeper than the offset limit holds no rows: reading far down a board would slow
// every other request.
Window windowOf(const ActionCall& call) {
    // sidx is the first row, counted from 0, and lcnt the number of rows: 20 and 500 give rows 20
    // to 119, provided the offset limit allows 20.
    int offset = static_cast<int>(call.value.integer("sidx", 0, 1'000'000));
    int limit = static_cast<int>(call.value.integer("lcnt", 0, 1'000'000));
    if (offset > call.limits.rankOffsetMax()) return {offset, 0};
    return {offset, std::min(limit, kMaxRows)};
}

}  // namespace

void RankActions::registerAll(ActionTable& table) {
    using Access = ActionEntry::Access;
    using Mode = ActionEntry::Mode;
    // The stored lambda copies flag, serve and boardOf, because it runs after registerAll has
    // returned. boardOf runs before the handler, so a bad stage is refused before a ranking is
    // read.
    auto add = [&table](const std::string& flag, auto serve, auto boardOf) {
        table.add(flag, {Endpoint::Action, Access::Account, Mode::Read,
                         [flag, serve, boardOf](ActionCall& call) {
                             return serve(call, flag, boardOf(call));
                         }});
    };
    add("rank_week", everyone, weekOf);
    add("rank_friend", friends, weekOf);
    add("rank_mis_total", everyone, stageOf);
    add("rank_mis_friend", friends, stageOf);
}

std::string RankActions::weekOf(const ActionCall& call) {
    // SaveAction names its survival board by the same call; if the two differed, scores would land
    // on a board that no ranking reads.
    return weekBoard(call.rules.calendar().weekKey(call.now()));
}

std::string RankActions::stageOf(const ActionCall& call) {
    return stageBoard(static_cast<int>(call.value.integer("stage", 0, 9)));
}

ActionReply RankActions::everyone(ActionCall& call, const std::string& flag,
                                  const std::string& board) {
    Window window = windowOf(call);
    // The page is shared by every request for it until a score reaches it, and so is its text.
    auto page = window.limit > 0 ? call.tx.topPage(board, window.offset, window.limit)
                                 : std::make_shared<const TopPage>(std::vector<ScoreRow>{});
    // What the lambda writes may depend on the rows and the shared rules but not on the caller,
    // since other requests get the same text. page must live until the text has been written into
    // the reply.
    const std::string& text = page->text([&](const std::vector<ScoreRow>& top) {
        JsonWriter rows;
        rows.beginArray();
        for (const auto& row : top)
            rows.beginObject()
                .member("id", CustomerNumber::format(row.accountId))
                .member("nick", row.nick)
                .member("score", row.score)
                .member("level", row.level)
                .member("thumb", PlayerRecord::pictureAddress(call.rules, row.accountId))
                .member("avatar", row.avatar)
                .endObject();
        return rows.endArray().release();
    });
    auto best = call.tx.bestScore(board, call.me().id);
    // Equal scores share a rank: with 900, 700 and 700, both players with 700 are second. Rank 0
    // means that the player has no score on this board.
    int64_t rank = best ? call.tx.countAbove(board, *best) + 1 : 0;
    ActionReply reply;
    reply.result.beginObject()
        .member("flag", flag)
        .key("myrank")
        .beginArray()
        .beginObject()
        .member("rank", rank)
        .member("score", best.value_or(0))
        .endObject()
        .endArray()
        .key("rank")
        .raw(text)
        .endObject();
    return reply;
}

// The player and the contacts who play, best first; those without a score have 0.
ActionReply RankActions::friends(ActionCall& call, const std::string& flag,
                                 const std::string& board) {
    Window window = windowOf(call);
    const Account& me = call.me();
    // The caller is put in here and skipped in the loop, as their own number may be among the
    // contacts.
    std::vector<Account> players{me};
    for (auto& other : call.tx.accountsByMobile(Contacts::numbers(call)))
        if (other.id != me.id) players.push_back(std::move(other));
    std::vector<int64_t> ids;
    for (const auto& player : players) ids.push_back(player.id);
    auto scores = call.tx.scoresOf(board, ids);
    auto scoreOf = [&scores](int64_t id) {
        auto found = scores.find(id);
        return found == scores.end() ? int64_t{0} : found->second;
    };
    // The sort is stable, so among equal scores the caller, who was added first, stays in front.
    std::stable_sort(players.begin(), players.end(), [&](const Account& a, const Account& b) {
        return scoreOf(a.id) > scoreOf(b.id);
    });

    auto receivers = call.tx.giftReceivers(me.id, call.rules.calendar().dayKey(call.now()));
    ActionReply reply;
    JsonWriter& out = reply.result;
    out.beginObject().member("flag", flag).key("rank").beginArray();
    // An offset past the last player gives an empty list, not an error: with 5 players and offset
    // 10, end is 5 and the loop does not run.
    std::size_t end = std::min(players.size(), std::size_t(window.offset) + window.limit);
    for (std::size_t i = window.offset; i < end; ++i) {
        const auto& player = players[i];
        out.beginObject()
            .member("id", CustomerNumber::format(player.id))
            .member("score", scoreOf(player.id))
            .member("level", player.level)
            .member("thumb", PlayerRecord::pictureAddress(call.rules, player.id))
            .member("avatar", player.slot0)
            .member("mobile", player.mobile)
            .member("berryYN", player.berryAccept)
            .endObject();
    }
    // The window does not cut this list, unlike the players above.
    out.endArray().key("berry_list").beginArray();
    for (int64_t receiver : receivers)
        out.beginObject().member("r_custno", CustomerNumber::format(receiver)).endObject();
    out.endArray().endObject();
    return reply;
}

}  // namespace tolka::server
