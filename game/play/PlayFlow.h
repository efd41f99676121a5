#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace tolka {

class PlaySession;

// The course of one game on the play screen, from its item prompts to leaving: the state it is
// in, what may happen next and when. It draws nothing and reads no clock: every transition is
// handed the time and answers with an Outcome, the cues its presenter shows and at most one step
// to come back with after a delay. A step comes back with the ticket it was given; a ticket of a
// game since set up again or left is stale and does nothing.
class PlayFlow {
  public:
    enum class State {
        IDLE,      // no game set up yet
        PROMPT,    // a pre-game item (Fix, Start fruit) asks for a cell, or its pick settles
        READY,     // the ready and go signs before the first start
        PLAYING,   // in play: the clock may run and the board takes swipes between moves
        ENDING,    // the sign of time up or out of moves
        CLEARING,  // the goal's animation
        OFFER,     // the continue offer is open
        REMOVING,  // the Remove prompt, its pick and the go before play resumes
        RESULT,    // the result popup
        LEFT,      // home or restart chosen, or the screen left
    };

    // The item prompts, numbered as the prompt line's frames.
    static constexpr int PROMPT_NONE = -1;
    static constexpr int PROMPT_FIX = 0;
    static constexpr int PROMPT_REMOVE = 1;
    static constexpr int PROMPT_START_FRUIT = 2;

    enum class End { TIME_UP, OUT_OF_MOVES, CLEAR };

    // How long the parts of the flow last, in ms.
    static constexpr int PICK_SETTLE_MS = 1000;   // a Fix or start fruit pick, to what follows
    static constexpr int REMOVE_SETTLE_MS = 700;  // a removal's pick, to go
    static constexpr int READY_MS = 1000;
    static constexpr int GO_MS = 900;
    static constexpr int END_SIGN_MS = 1500;
    static constexpr int CLEAR_MS = 2100;
    // What a bought continue gives back to the clock.
    static constexpr int CONTINUE_TIME_MS = 10000;

    // Steps that follow a delay.
    enum class Step : std::uint8_t {
        AFTER_FIX,   // the Fix pick has landed: the next prompt or ready
        READY,       // the start fruit has landed: ready
        GO,          // ready has shown, or a removal has landed: go
        START,       // go has shown: play starts or resumes
        AFTER_MOVE,  // a swipe's slide is over: its credits and spawn
        SETTLED,     // a spawned block has grown in: swipes again, or no move is left
        END_STEP,    // an end's sign or the goal's animation is over
    };

    // What the presenter shows or does, in the order given.
    enum class Cue : std::uint8_t {
        SHOW_FIX_PROMPT,
        SHOW_START_FRUIT_PROMPT,
        SHOW_REMOVE_PROMPT,
        REMOVE_ITEM_SPENT,
        SHOW_READY,
        SHOW_GO,
        LEAVE_GO,
        START_SPAWNS,    // the spawns that begin a game
        REFILL_SPAWN,    // a resume found the board empty: one spawn
        CONTINUE_FEVER,  // the bought continue's fever has started
        FEVER_OFF,       // fever was stopped
        CLOCK_RUNS,      // the clock's tick starts
        CLOCK_HALTS,     // the clock's tick stops
        CLOCK_SHOWN,     // a tick moved the clock
        WARNING_ON,
        WARNING_OFF,
        PAUSE_BUTTON_ON,
        PAUSE_BUTTON_OFF,
        BUTTONS,  // undo and pass show whether they can be bought
        SHOW_TIME_UP,
        SHOW_OUT_OF_MOVES,
        SHOW_CLEAR,
        HIDE_ENDS,
        SHOW_OFFER,
        SHOW_RESULT,
        OPEN_PAUSE,
        CLOSE_PAUSE,
        CREDIT_MOVE,  // the slide is over: credit its merges and spawn
    };

    struct Ticket {
        std::uint32_t generation = 0;
        Step step = Step::GO;
    };

    struct Delay {
        Step step = Step::GO;
        int ms = -1;  // none when negative
    };

    struct Outcome {
        static constexpr int MAX_CUES = 8;

        std::array<Cue, MAX_CUES> cues{};
        int count = 0;
        Delay delay;
        int picked = PROMPT_NONE;  // the prompt a pick answered

        void add(Cue cue) {
            if (count < MAX_CUES) cues[count++] = cue;
        }
        void add(std::initializer_list<Cue> list) {
            for (Cue cue : list) add(cue);
        }
        void after(Step step, int ms) { delay = {step, ms}; }
        bool has(Cue cue) const;
        bool empty() const { return count == 0 && delay.ms < 0; }
        const Cue* begin() const { return cues.data(); }
        const Cue* end() const { return cues.data() + count; }
    };

    explicit PlayFlow(PlaySession& session) : _session(session) {}

    // A game was set up in the session: its first prompt, or ready.
    Outcome begin();
    // A cell was picked while a prompt waited (`picked` says which); nothing when none waits.
    Outcome pick();
    // A delayed step came back.
    Outcome fire(const Ticket& ticket, std::int64_t now);

    // The board, while in play and between moves.
    bool acceptsMove() const { return _state == State::PLAYING && _boardReady; }
    // A swipe was handled; a move that changed the board comes back after its slide.
    Outcome swipe(bool moved);
    // A block was placed: the board is looked at once it has grown in.
    Outcome spawned() const;
    // The board was replaced from outside (a script): it takes swipes at once in play.
    void boardReplaced();
    // A merge reached the goal.
    Outcome goal(std::int64_t now);
    // One tick of the clock.
    Outcome tick(std::int64_t now);

    Outcome pause(std::int64_t now);
    Outcome resume(std::int64_t now);
    // The continue was bought: the Remove prompt, ten more seconds and a fever on resuming.
    Outcome continueBought();
    Outcome continueDeclined();
    // Home or restart; the presenter then takes the way to the lobby.
    Outcome leave();
    // The screen was left: whatever was still to come is dropped.
    void dispose();

    Ticket ticket(Step step) const { return {_generation, step}; }
    // Whether a ticket belongs to the game still on the screen.
    bool current(const Ticket& ticket) const { return ticket.generation == _generation; }

    State state() const { return _state; }
    bool playing() const { return _state == State::PLAYING; }
    bool paused() const { return _paused; }
    // The board took its last spawn and waits for a swipe (also reported out of play).
    bool boardReady() const { return _boardReady; }
    int prompt() const { return _prompt; }
    bool cleared() const { return _cleared; }
    bool removeLeft() const { return _removeLeft; }
    bool offerMade() const { return _offerMade; }
    bool continueFever() const { return _continueFever; }

  private:
    Outcome showReady();
    Outcome showPrompt(int prompt, State state);
    Outcome start(std::int64_t now);
    void endPlay(Outcome& out, std::int64_t now);
    Outcome endGame(End end, std::int64_t now);
    Outcome endStep();
    void warningOff(Outcome& out);

    PlaySession& _session;
    State _state = State::IDLE;
    std::uint32_t _generation = 0;
    int _prompt = PROMPT_NONE;
    End _end = End::CLEAR;
    bool _paused = false;
    bool _boardReady = false;
    bool _warning = false;
    bool _cleared = false;
    bool _removeLeft = false;     // the Remove item waits for an out-of-moves end
    bool _offerMade = false;      // the continue was offered in this game
    bool _continueFever = false;  // a bought continue asks for fever at every resume
};

}  // namespace tolka
