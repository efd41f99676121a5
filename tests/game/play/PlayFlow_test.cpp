/*
 * Drives the state machine of a play session by hand, without a screen or timers. An event on the
 * flow returns an outcome: the cues to show, in order, and a delay naming the step due next. The
 * tests do not wait for that delay; they draw a ticket for the step and fire it at a time they
 * choose. Cues are compared but not carried out, so START_SPAWNS puts no block on the board here.
 * One table checks single transitions; the later tests check stale tickets, chains of ends, the
 * clock and swipes.
 */
#include "game/play/PlayFlow.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/play/PlayMode.h"
#include "game/play/PlaySession.h"

namespace tolka {
namespace {

using Cue = PlayFlow::Cue;
using State = PlayFlow::State;
using Step = PlayFlow::Step;
using Cues = std::vector<Cue>;

constexpr std::int64_t T0 = 100000;
// No move is left on this board.
constexpr int FROZEN[PlayConst::CELLS] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 3, 15, 4, 5, 6};

// A session and its flow, driven by hand: steps come back when the test fires them.
struct Game {
    PlaySession session;
    // Bound to session when built, so session has to stay declared above it: members are
    // constructed in declaration order.
    PlayFlow flow{session};
    // Handed to the calls that need a time. Firing a step does not advance it; timeUp() or the
    // test itself has to.
    std::int64_t now = T0;

    // Switches on the listed item indices and sets the session up. begin() is left to the caller,
    // so a case can also start from an untouched flow.
    explicit Game(int mode, std::initializer_list<int> items = {}) {
        PlaySession::Setup setup;
        setup.mode = mode;
        for (int i : items) setup.items[i] = true;
        session.setup(setup);
    }

    // Draws the ticket right before firing it, so it belongs to the current game and works even if
    // no earlier outcome asked for the step. To test a stale ticket, ticket() and fire() must be
    // called apart, with the change of game between them.
    PlayFlow::Outcome fire(Step step) { return flow.fire(flow.ticket(step), now); }
    // From ready to play: the go sign, then the start.
    void play() {
        // Fix and the start fruit would open prompts that this path does not answer, so it suits
        // games without those two items. Remove asks for nothing until play has ended.
        flow.begin();
        fire(Step::GO);
        fire(Step::START);
    }
    void freeze() {
        // Index i becomes the pair i / SIZE, i % SIZE. In rows of four no equal values touch: the
        // two 3s, at indices 0 and 11, land at 0, 0 and 2, 3.
        for (int i = 0; i < PlayConst::CELLS; ++i)
            session.board().set({i / PlayConst::SIZE, i % PlayConst::SIZE}, FROZEN[i]);
    }
    // A survival game whose clock has run out.
    void timeUp() {
        play();
        // 60000 ms is the whole clock, so this single tick ends play. The flow is then in ENDING,
        // and the caller fires END_STEP to learn what follows.
        now += 60000;
        flow.tick(now);
    }
    void outOfMoves() {
        // Filling the board changes no state by itself; the flow looks for a possible move when
        // SETTLED fires. Callers bring the game into play first.
        freeze();
        fire(Step::SETTLED);
    }
};

// Copies the cues into a vector that can be compared whole, so a missing, extra or reordered cue
// fails the check.
Cues cuesOf(const PlayFlow::Outcome& out) {
    return Cues(out.begin(), out.end());
}

// State x event -> next state, cues and the step that follows.
TEST(PlayFlowTest, TransitionTable) {
    // reach brings a new game to the starting point and its outcomes are dropped; only what event
    // returns is compared. An empty delay in a row means that no step is expected to follow.
    struct Case {
        const char* what;
        int mode;
        std::initializer_list<int> items;
        std::function<void(Game&)> reach;
        std::function<PlayFlow::Outcome(Game&)> event;
        State next;
        Cues cues;
        PlayFlow::Delay delay;
    };
    // Where a case starts from.
    auto none = [](Game&) {};
    auto begun = [](Game& g) { g.flow.begin(); };
    // Fits rows with Fix or the start fruit, where begin() stops at a prompt for pick() to answer.
    auto picked = [](Game& g) {
        g.flow.begin();
        g.flow.pick();
    };
    auto goShown = [](Game& g) {
        g.flow.begin();
        g.fire(Step::GO);
    };
    auto playing = [](Game& g) { g.play(); };
    // Ends the game by time, so the row needs a timed mode. The offer comes even if the Remove
    // item is held.
    auto offered = [](Game& g) {
        g.timeUp();
        g.fire(Step::END_STEP);
    };
    // Needs the Remove item in the row: END_STEP then spends it and goes straight to REMOVING
    // without an offer.
    auto removing = [](Game& g) {
        g.play();
        g.outOfMoves();
        g.fire(Step::END_STEP);
    };
    // A pause is kept beside the state, so the flow still reports PLAYING while paused.
    auto pausedInPlay = [](Game& g) {
        g.play();
        g.flow.pause(g.now);
    };
    // What happens.
    auto begin = [](Game& g) { return g.flow.begin(); };
    auto pick = [](Game& g) { return g.flow.pick(); };
    // Builds an event for a row. The step is captured by value because the returned lambda runs
    // long after this one has returned.
    auto fire = [](Step step) { return [step](Game& g) { return g.fire(step); }; };
    auto pause = [](Game& g) { return g.flow.pause(g.now); };
    auto resume = [](Game& g) { return g.flow.resume(g.now); };
    auto goal = [](Game& g) { return g.flow.goal(g.now); };
    const int SURVIVAL = PlayMode::SURVIVAL;
    const int MISSION = PlayMode::MISSION;
    const int FIX = PlaySession::ITEM_FIX;
    const int FRUIT = PlaySession::ITEM_START_FRUIT;
    const int REMOVE = PlaySession::ITEM_REMOVE;
    // Shared by the three ends: no move left, time up and the goal. Each puts its own sign after
    // these, and the order counts because the lists are compared in sequence.
    const Cues endPlay = {Cue::WARNING_OFF, Cue::PAUSE_BUTTON_OFF, Cue::CLOCK_HALTS, Cue::BUTTONS};
    // Takes the list by value, so endPlay stays unchanged for the next row that extends it.
    auto plus = [](Cues cues, std::initializer_list<Cue> more) {
        cues.insert(cues.end(), more);
        return cues;
    };
    // clang-format off
    const Case cases[] = {
        {"set-up without items: ready", MISSION, {}, none, begin,
         State::READY, {Cue::SHOW_READY}, {Step::GO, 1000}},
        {"set-up with Fix: its prompt", MISSION, {FIX}, none, begin,
         State::PROMPT, {Cue::SHOW_FIX_PROMPT}, {}},
        {"set-up with the start fruit: its prompt", MISSION, {FRUIT}, none, begin,
         State::PROMPT, {Cue::SHOW_START_FRUIT_PROMPT}, {}},
        {"Fix picked", MISSION, {FIX}, begun, pick,
         State::PROMPT, {}, {Step::AFTER_FIX, 1000}},
        {"after Fix, the start fruit's prompt", MISSION, {FIX, FRUIT}, picked, fire(Step::AFTER_FIX),
         State::PROMPT, {Cue::SHOW_START_FRUIT_PROMPT}, {}},
        {"after Fix alone, ready", MISSION, {FIX}, picked, fire(Step::AFTER_FIX),
         State::READY, {Cue::SHOW_READY}, {Step::GO, 1000}},
        {"start fruit picked", MISSION, {FRUIT}, begun, pick,
         State::PROMPT, {}, {Step::READY, 1000}},
        {"the start fruit has landed: ready", MISSION, {FRUIT}, picked, fire(Step::READY),
         State::READY, {Cue::SHOW_READY}, {Step::GO, 1000}},
        {"ready: go", MISSION, {}, begun, fire(Step::GO),
         State::READY, {Cue::SHOW_GO}, {Step::START, 900}},
        {"go: the first start of an untimed game", MISSION, {}, goShown, fire(Step::START),
         State::PLAYING, {Cue::LEAVE_GO, Cue::START_SPAWNS, Cue::PAUSE_BUTTON_ON, Cue::BUTTONS}, {}},
        {"go: the first start of a timed game", SURVIVAL, {}, goShown, fire(Step::START),
         State::PLAYING,
         {Cue::LEAVE_GO, Cue::START_SPAWNS, Cue::CLOCK_RUNS, Cue::PAUSE_BUTTON_ON, Cue::BUTTONS}, {}},
        {"a swipe that moves", MISSION, {}, playing, [](Game& g) { return g.flow.swipe(true); },
         State::PLAYING, {}, {Step::AFTER_MOVE, 70}},
        {"the slide is over", MISSION, {}, playing, fire(Step::AFTER_MOVE),
         State::PLAYING, {Cue::CREDIT_MOVE}, {}},
        {"a spawn", MISSION, {}, playing, [](Game& g) { return g.flow.spawned(); },
         State::PLAYING, {}, {Step::SETTLED, 50}},
        {"the last spawn leaves no move", MISSION, {}, [](Game& g) { g.play(); g.freeze(); },
         fire(Step::SETTLED),
         State::ENDING, plus(endPlay, {Cue::SHOW_OUT_OF_MOVES}), {Step::END_STEP, 1500}},
        {"the clock runs out", SURVIVAL, {}, playing,
         [](Game& g) { return g.flow.tick(g.now + 60000); },
         State::ENDING, plus(endPlay, {Cue::SHOW_TIME_UP, Cue::CLOCK_SHOWN}), {Step::END_STEP, 1500}},
        {"the last five seconds warn once", SURVIVAL, {},
         [](Game& g) { g.play(); g.flow.tick(g.now + 55500); },
         [](Game& g) { return g.flow.tick(g.now + 55600); },
         State::PLAYING, {Cue::CLOCK_SHOWN}, {}},
        {"the goal", MISSION, {}, playing, goal,
         State::CLEARING, plus(endPlay, {Cue::SHOW_CLEAR}), {Step::END_STEP, 2100}},
        {"a goal out of play is ignored", MISSION, {}, begun, goal,
         State::READY, {}, {}},
        {"time up: the offer", SURVIVAL, {REMOVE}, [](Game& g) { g.timeUp(); }, fire(Step::END_STEP),
         State::OFFER, {Cue::HIDE_ENDS, Cue::SHOW_OFFER}, {}},
        {"out of moves with Remove: its prompt, no offer", MISSION, {REMOVE},
         [](Game& g) { g.play(); g.outOfMoves(); }, fire(Step::END_STEP),
         State::REMOVING, {Cue::HIDE_ENDS, Cue::REMOVE_ITEM_SPENT, Cue::SHOW_REMOVE_PROMPT}, {}},
        {"the goal: the result, never an offer", MISSION, {},
         [](Game& g) { g.play(); g.flow.goal(g.now); }, fire(Step::END_STEP),
         State::RESULT, {Cue::HIDE_ENDS, Cue::SHOW_RESULT}, {}},
        {"the offer bought", SURVIVAL, {}, offered, [](Game& g) { return g.flow.continueBought(); },
         State::REMOVING, {Cue::SHOW_REMOVE_PROMPT}, {}},
        {"the offer declined", SURVIVAL, {}, offered,
         [](Game& g) { return g.flow.continueDeclined(); },
         State::RESULT, {Cue::SHOW_RESULT}, {}},
        {"a removal picked: go", MISSION, {REMOVE}, removing, pick,
         State::REMOVING, {}, {Step::GO, 700}},
        {"a resume on a board with blocks", MISSION, {REMOVE},
         [&](Game& g) { removing(g); g.flow.pick(); g.fire(Step::GO); }, fire(Step::START),
         State::PLAYING, {Cue::LEAVE_GO, Cue::PAUSE_BUTTON_ON, Cue::BUTTONS}, {}},
        {"a resume after a bought continue: a refill and its fever", SURVIVAL, {},
         [&](Game& g) { offered(g); g.flow.continueBought(); g.flow.pick(); g.fire(Step::GO); },
         fire(Step::START),
         State::PLAYING, {Cue::LEAVE_GO, Cue::REFILL_SPAWN, Cue::CONTINUE_FEVER, Cue::CLOCK_RUNS,
                          Cue::PAUSE_BUTTON_ON, Cue::BUTTONS}, {}},
        {"pause in play", SURVIVAL, {}, playing, pause,
         State::PLAYING, {Cue::OPEN_PAUSE, Cue::CLOCK_HALTS}, {}},
        {"pause before play", SURVIVAL, {}, begun, pause,
         State::READY, {Cue::OPEN_PAUSE}, {}},
        {"a second pause", SURVIVAL, {}, pausedInPlay, pause,
         State::PLAYING, {}, {}},
        {"resume in play", SURVIVAL, {}, pausedInPlay, resume,
         State::PLAYING, {Cue::CLOSE_PAUSE, Cue::CLOCK_RUNS}, {}},
        {"resume without a pause", SURVIVAL, {}, playing, resume,
         State::PLAYING, {}, {}},
        {"go behind the pause: the clock waits", SURVIVAL, {},
         [](Game& g) { g.flow.begin(); g.flow.pause(g.now); g.fire(Step::GO); }, fire(Step::START),
         State::PLAYING, {Cue::LEAVE_GO, Cue::START_SPAWNS, Cue::PAUSE_BUTTON_ON, Cue::BUTTONS}, {}},
        {"leaving", SURVIVAL, {}, playing, [](Game& g) { return g.flow.leave(); },
         State::LEFT, {Cue::WARNING_OFF, Cue::FEVER_OFF, Cue::CLOCK_HALTS, Cue::BUTTONS}, {}},
        {"an offer answered after leaving", SURVIVAL, {},
         [&](Game& g) { offered(g); g.flow.leave(); },
         [](Game& g) { return g.flow.continueBought(); },
         State::LEFT, {}, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each row, so no row depends on the ones before it.
        Game g(c.mode, c.items);
        c.reach(g);
        const PlayFlow::Outcome out = c.event(g);
        EXPECT_EQ(g.flow.state(), c.next);
        EXPECT_EQ(cuesOf(out), c.cues);
        // For a swipe that moves, this is AFTER_MOVE with 70 ms; a row with an empty delay is
        // compared with the default step and time.
        EXPECT_EQ(out.delay.step, c.delay.step);
        EXPECT_EQ(out.delay.ms, c.delay.ms);
    }
}

// A step handed out for one game must do nothing once the game was set up again or left: a
// restart during a slide, a prompt or an end sign leaves nothing of the old game behind.
TEST(PlayFlowTest, StepsOfAGameSetUpAgainOrLeftDoNothing) {
    // reach leaves the game with a step pending, and step names the one whose ticket is drawn
    // before the game ends.
    struct Case {
        const char* what;
        std::function<void(Game&)> reach;
        Step step;
    };
    const Case cases[] = {
        {"a slide", [](Game& g) { g.flow.swipe(true); }, Step::AFTER_MOVE},
        {"a spawn that leaves no move", [](Game& g) { g.freeze(); }, Step::SETTLED},
        {"time up's sign", [](Game& g) { g.flow.tick(g.now + 61000); }, Step::END_STEP},
        {"the goal's animation", [](Game& g) { g.flow.goal(g.now); }, Step::END_STEP},
    };
    // Each ending is crossed with the four cases above, so twelve games run.
    const std::function<void(Game&)> endings[] = {
        [](Game& g) { g.flow.begin(); },   // restart: a new game on the same screen
        [](Game& g) { g.flow.leave(); },   // home
        [](Game& g) { g.flow.dispose(); }  // the screen left
    };
    for (const Case& c : cases) {
        for (const auto& ending : endings) {
            SCOPED_TRACE(c.what);
            Game g(PlayMode::SURVIVAL);
            g.play();
            c.reach(g);
            // Has to be drawn before the ending. Drawn after begin(), it would belong to the new
            // game and be honoured.
            const PlayFlow::Ticket stale = g.flow.ticket(c.step);
            ending(g);
            // Read after the ending, since the ending itself may change both values; the checks
            // below are about the stale ticket alone.
            const State before = g.flow.state();
            const bool ready = g.flow.boardReady();
            EXPECT_FALSE(g.flow.current(stale));
            // 2500 ms is later than the delays the transition table gives these steps (70, 50,
            // 1500 and 2100), so the ticket is refused for its game and not for coming early.
            EXPECT_TRUE(g.flow.fire(stale, g.now + 2500).empty());
            EXPECT_EQ(g.flow.state(), before);
            EXPECT_EQ(g.flow.boardReady(), ready);
        }
    }
    // The ready sequence of a game left during its ready sign never starts it.
    Game g(PlayMode::SURVIVAL);
    g.flow.begin();
    const PlayFlow::Ticket go = g.flow.ticket(Step::GO);
    g.flow.leave();
    // GO would normally lead on to START, which sets the clock running; the refusal cuts that
    // chain at its first link.
    EXPECT_TRUE(g.flow.fire(go, g.now).empty());
    EXPECT_FALSE(g.session.clock().running());
}

// One continue per game, never after the goal; the Remove item goes first at out of moves and
// waits through a time up.
TEST(PlayFlowTest, WhatFollowsEachEnd) {
    Game g(PlayMode::SURVIVAL, {PlaySession::ITEM_REMOVE});
    g.timeUp();
    g.fire(Step::END_STEP);
    EXPECT_EQ(g.flow.state(), State::OFFER);
    // Time up led to the offer without spending the item, so it is still there for the end by lack
    // of moves below.
    EXPECT_TRUE(g.flow.removeLeft());
    g.flow.continueBought();
    g.flow.pick();
    g.fire(Step::GO);
    g.fire(Step::START);
    // The ends below are reached from play, so the test stops here if the resume failed.
    ASSERT_TRUE(g.flow.playing());
    // The one continue is used up but Remove is still held, so this end goes to REMOVING without
    // an offer.
    g.outOfMoves();
    g.fire(Step::END_STEP);
    EXPECT_EQ(g.flow.state(), State::REMOVING);
    EXPECT_FALSE(g.flow.removeLeft());
    g.flow.pick();
    g.fire(Step::GO);
    g.fire(Step::START);
    // The continue's fever comes back with every later resume.
    EXPECT_TRUE(g.session.combo().continueFever());
    // Third end: neither the continue nor Remove is left, so only the result remains. No goal was
    // reached, hence cleared() is false.
    g.outOfMoves();
    g.fire(Step::END_STEP);
    EXPECT_EQ(g.flow.state(), State::RESULT);
    EXPECT_FALSE(g.flow.cleared());
}

// A bought continue after time up gives the clock ten seconds: the resume moves the clock's
// origin by the pause plus those ten seconds.
TEST(PlayFlowTest, ABoughtContinueRefillsTheClockOnResume) {
    Game g(PlayMode::SURVIVAL);
    g.timeUp();
    EXPECT_EQ(g.session.clock().timeLeft(), 0);
    g.fire(Step::END_STEP);
    g.flow.continueBought();
    g.flow.pick();
    // Time between the end and the resume must not count. If it did, 10000 - 1600 = 8400 ms would
    // be left, far outside the tolerance.
    g.now += 1600;
    g.fire(Step::START);  // without a go: the flow only needs the state
    g.flow.tick(g.now + 3);
    // 3 ms have run since the resume: 10000 - 3 = 9997, within the tolerance of 5.
    EXPECT_NEAR(g.session.clock().timeLeft(), 10000, 5);
}

// The board takes swipes only in play and between moves; a still swipe keeps it ready.
TEST(PlayFlowTest, TheBoardTakesSwipesBetweenMoves) {
    // A swipe needs both the state PLAYING and a ready board; the steps below switch these on and
    // off one at a time.
    Game g(PlayMode::MISSION);
    g.flow.begin();
    EXPECT_FALSE(g.flow.acceptsMove());
    g.fire(Step::SETTLED);  // a start fruit grew in during the prompts: still no swipe
    EXPECT_FALSE(g.flow.acceptsMove());
    g.fire(Step::GO);
    // START marks the board as not ready again, so the early SETTLED does not count for the first
    // spawns.
    g.fire(Step::START);
    EXPECT_FALSE(g.flow.acceptsMove());  // the first spawns grow in
    g.fire(Step::SETTLED);
    EXPECT_TRUE(g.flow.acceptsMove());
    g.flow.swipe(false);
    EXPECT_TRUE(g.flow.acceptsMove());
    g.flow.swipe(true);
    EXPECT_FALSE(g.flow.acceptsMove());
    // The board is not frozen, so the search for a move succeeds and SETTLED reopens the board
    // instead of ending play.
    g.fire(Step::SETTLED);
    EXPECT_TRUE(g.flow.acceptsMove());
    g.flow.goal(g.now);
    EXPECT_FALSE(g.flow.acceptsMove());
    // A replaced board does not bring play back: the goal has already moved the state on from
    // PLAYING.
    g.flow.boardReplaced();
    EXPECT_FALSE(g.flow.acceptsMove());
}

}  // namespace
}  // namespace tolka
