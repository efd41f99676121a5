/*
 * Starts and saves games and checks what a save does to gold, experience, scores and quests. The
 * helpers start and save split a game into its two requests: a start opens it, and an applied save
 * closes it again. save fills in harmless defaults, so a test names just the fields it is about,
 * and returns the whole reply, refusals included. The expected sums build on a new account's 3000
 * gold and 10 rubies.
 */
#include "server/actions/SaveAction.h"

#include <gtest/gtest.h>

#include "tests/server/support/ActionFixture.h"

namespace tolka::server::test {
namespace {

class SaveActionTest : public ActionFixture {
  protected:
    // The play type decides what the later save may report: 0 is used here for weekly scores, 1
    // for stages and 2 for the quest that pays.
    void start(const GameClient& player, int playType) {
        player.ok("start",
                  {{"play_type", playType}, {"full_time", now}, {"plus", 0}, {"item_price", 0}});
    }
    nlohmann::json save(const GameClient& player, const std::string& rid, nlohmann::json fields) {
        nlohmann::json value = {
            {"rid", rid}, {"level", 1}, {"exp", 0}, {"gold", 0}, {"dayscore", 0}};
        // update replaces defaults of the same name, so a test can also override rid or put in a
        // value of the wrong type.
        value.update(fields);
        return player.call("save", value);
    }
    // Stages open in order, so tests call this from stage 0 upwards.
    void clearStage(const GameClient& player, int stage, int64_t score) {
        start(player, 1);
        // The id contains the stage, so clearing the next one is not taken for a repeat of this
        // save.
        auto reply = save(
            player, "clear" + std::to_string(stage),
            {{"dayscore", score}, {"stage", "stage" + std::to_string(stage)}, {"nowstage", stage}});
        // ASSERT_EQ needs a function that returns void, and it leaves only this helper: the
        // calling test goes on after a failure.
        ASSERT_EQ(reply["info"]["errcode"], "TRUE") << reply;
    }
};

TEST_P(SaveActionTest, AppliesGoldExperienceAndTheLevelOfTheCurve) {
    auto player = newPlayer();
    start(player, 0);
    auto reply = save(player, "a", {{"exp", 40}, {"gold", 250}, {"level", 50}});
    ASSERT_EQ(reply["info"]["errcode"], "TRUE");
    // 3000 + 250 gold, with the 10 rubies untouched.
    EXPECT_EQ(reply["result"], (nlohmann::json{{"gold", 3250}, {"ruby", 10}}));
    auto a = account(player);
    EXPECT_EQ(a.exp, 40);
    EXPECT_EQ(a.level, 3);            // 40 experience, whatever the client claimed
    EXPECT_EQ(a.berryFullTime, now);  // the level-up refilled the strawberries
    // The ledger row carries the save's rid, which ties the payment to its request.
    EXPECT_EQ(ledger(player).front().request, "a");
}

TEST_P(SaveActionTest, ARepeatedSaveIsAppliedOnce) {
    auto player = newPlayer();
    start(player, 0);
    auto first = save(player, "same-id", {{"gold", 300}, {"exp", 10}});
    // The first save closed the game, so a repeat treated as new would get E_STATE. It gets the
    // first answer instead, and the gold stays at 3000 + 300.
    auto again = save(player, "same-id", {{"gold", 300}, {"exp", 10}});
    EXPECT_EQ(first["result"], again["result"]);
    EXPECT_EQ(again["info"]["errcode"], "TRUE");
    EXPECT_EQ(account(player).gold, 3300);
    // A new game, a new id: applied.
    start(player, 0);
    save(player, "next-id", {{"gold", 300}, {"exp", 10}});
    EXPECT_EQ(account(player).gold, 3600);

    // Another account may use the same id: its save is its own.
    auto other = newPlayer("other");
    start(other, 0);
    auto theirs = save(other, "same-id", {{"gold", 50}});
    EXPECT_EQ(theirs["result"]["gold"], 3050);
    EXPECT_EQ(account(other).gold, 3050);

    // Repeats are answered for a week, even after later saves cleared older ids.
    now += 6 * 86400;
    start(player, 0);
    save(player, "later-id", {{"gold", 1}});
    // The repeat is answered with the first save's totals of 3300 gold, not with the 3601 held by
    // now, and its changed fields do not matter.
    EXPECT_EQ(save(player, "same-id", {{"gold", 300}})["result"], first["result"]);
    EXPECT_EQ(account(player).gold, 3601);
    // After that the id is forgotten: a repeat with no game started is refused.
    now += 2 * 86400;
    start(player, 0);
    // Eight days after the first save, this one also closes the game just started. With neither a
    // remembered id nor an open game, the repeat below has to fail.
    save(player, "last-id", {{"gold", 1}});
    EXPECT_EQ(save(player, "same-id", {{"gold", 300}})["info"]["errcode"], "E_STATE");
    EXPECT_EQ(account(player).gold, 3602);
}

TEST_P(SaveActionTest, GoldAndExperienceAreBounded) {
    auto player = newPlayer();
    start(player, 0);
    save(player, "big", {{"gold", 5'000'000}, {"exp", 9'000'000}});
    auto a = account(player);
    // Of the 5,000,000 claimed, only saveMaxGold is added to the starting 3000.
    EXPECT_EQ(a.gold, 3000 + rules->economy().saveMaxGold);
    EXPECT_EQ(a.exp, rules->economy().saveMaxExp);
    // Spending more than held ends at zero, never below.
    start(player, 0);
    // Set after the start, so that exactly 150 gold is held when the save takes 400.
    setBalances(player, 150, 0);
    save(player, "spent", {{"gold", -400}, {"exp", 0}});
    EXPECT_EQ(account(player).gold, 0);
    // Experience never goes down.
    start(player, 0);
    // The claimed 1 is below the stored experience, so the stored value stays.
    save(player, "lower", {{"exp", 1}});
    EXPECT_EQ(account(player).exp, rules->economy().saveMaxExp);
}

TEST_P(SaveActionTest, ASaveNeedsAStartedGame) {
    auto player = newPlayer();
    auto reply = save(player, "x", {{"gold", 1000}});
    EXPECT_EQ(reply["info"]["errcode"], "E_STATE");
    EXPECT_EQ(reply["result"]["gold"], 3000);
    start(player, 0);
    save(player, "y", {{"gold", 10}});
    // One start covers one applied save: y closed the game, so z is refused and the balance stays
    // at 3000 + 10.
    EXPECT_EQ(save(player, "z", {{"gold", 10}})["info"]["errcode"], "E_STATE");
    EXPECT_EQ(account(player).gold, 3010);
}

TEST_P(SaveActionTest, BestScoresGoToTheWeekAndToReachedStages) {
    auto player = newPlayer();
    start(player, 0);
    save(player, "s1", {{"dayscore", 5000}, {"stage", "suvstage"}});
    start(player, 0);
    // 3000 is lower than the stored 5000, so the weekly best does not move.
    save(player, "s2", {{"dayscore", 3000}, {"stage", "suvstage"}});
    EXPECT_EQ(player.ok("load")["suvstage"], 5000);

    clearStage(player, 0, 800);
    start(player, 1);
    // With only stage 0 cleared, stage 5 is not open yet.
    EXPECT_EQ(save(player, "far",
                   {{"dayscore", 100}, {"stage", "stage5"}, {"nowstage", 5}})["info"]["errcode"],
              "E_PARAM");
    start(player, 1);
    // The stage's name and nowstage disagree. Stage 1 itself is open, as the clearStage below
    // shows, so the mismatch is what gets refused.
    EXPECT_EQ(save(player, "odd",
                   {{"dayscore", 100}, {"stage", "stage2"}, {"nowstage", 1}})["info"]["errcode"],
              "E_PARAM");
    clearStage(player, 1, 900);
    auto load = player.ok("load");
    EXPECT_EQ(load["stage0"], 800);
    EXPECT_EQ(load["stage1"], 900);
    EXPECT_EQ(load["stage2"], 0);
}

TEST_P(SaveActionTest, TheWeeklyBestStartsFreshOnWednesday) {
    auto player = newPlayer();
    // kNoon is a Wednesday noon: a week later minus twelve hours is midnight, and one second less
    // is still Tuesday.
    now = kNoon + 7 * 86400 - 12 * 3600 - 1;  // Tuesday 23:59:59 local
    start(player, 0);
    save(player, "tue", {{"dayscore", 7000}, {"stage", "suvstage"}});
    EXPECT_EQ(player.ok("load")["suvstage"], 7000);
    now += 1;  // Wednesday 00:00:00
    // The new week reads 0 before anything is saved in it, so the reset depends on the clock and
    // not on a save. Afterwards even 10 counts as the best, although 7000 was reached the week
    // before.
    EXPECT_EQ(player.ok("load")["suvstage"], 0);
    start(player, 0);
    save(player, "wed", {{"dayscore", 10}, {"stage", "suvstage"}});
    EXPECT_EQ(player.ok("load")["suvstage"], 10);
}

TEST_P(SaveActionTest, QuestsPayRubiesFirstAndGoldAfterwards) {
    auto player = newPlayer();
    // Quest t0 needs its stage cleared. Gold is read after this step, so the sums below count the
    // quest alone.
    clearStage(player, 0, 500);
    int64_t gold = account(player).gold;
    start(player, 2);
    auto first = save(player, "q1", {{"qtype", "t0"}, {"ctime", now}});
    // 10 + 5 rubies for the first time; the repeat below leaves them at 15 and pays 100 gold.
    EXPECT_EQ(first["result"]["ruby"], 15);
    start(player, 2);
    auto later = save(player, "q2", {{"qtype", "t0"}, {"ctime", now}});
    EXPECT_EQ(later["result"]["ruby"], 15);
    EXPECT_EQ(later["result"]["gold"], gold + 100);
    auto quests = player.ok("load")["quest"];
    // Two saves of the same quest give one entry, not two.
    ASSERT_EQ(quests.size(), 1u);
    EXPECT_EQ(quests[0]["type"], "t0");
    EXPECT_EQ(quests[0]["play_date"], now);

    // A quest of an uncleared stage, or from another mode, pays nothing.
    start(player, 3);
    EXPECT_EQ(save(player, "q3", {{"qtype", "b4"}, {"ctime", now}})["info"]["errcode"], "E_PARAM");
    start(player, 3);
    // t0 was paid in mode 2 above, so mode 3 is what gets it refused here.
    EXPECT_EQ(save(player, "q4", {{"qtype", "t0"}, {"ctime", now}})["info"]["errcode"], "E_PARAM");
    EXPECT_EQ(account(player).ruby, 15);
}

TEST_P(SaveActionTest, MissingOrMistypedFieldsChangeNothing) {
    auto player = newPlayer();
    // An open game is needed, or E_STATE could hide the field checks. One start is enough for the
    // loop, because a refused save leaves the game open.
    start(player, 0);
    for (const auto& fields : {nlohmann::json{{"gold", "100"}}, nlohmann::json{{"exp", -5}},
                               nlohmann::json{{"dayscore", 1.5}}, nlohmann::json{{"rid", ""}},
                               nlohmann::json{{"rid", 7}}})
        EXPECT_EQ(save(player, "r", fields)["info"]["errcode"], "E_PARAM") << fields;
    // The save helper puts in a rid by default, so a request without one has to be built by hand.
    nlohmann::json noRid = {{"level", 1}, {"exp", 0}, {"gold", 5}, {"dayscore", 0}};
    EXPECT_EQ(player.call("save", noRid)["info"]["errcode"], "E_PARAM");
    EXPECT_EQ(account(player).gold, 3000);
    // Still 0, the mode that was started: the refusals did not close the game.
    EXPECT_EQ(account(player).playType, 0);
}

INSTANTIATE_ON_BOTH_STORES(SaveActionTest);

}  // namespace
}  // namespace tolka::server::test
