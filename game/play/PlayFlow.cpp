/*
 * Moves a game from state to state, answering events with cues and, where something must wait, a
 * step that the presenter brings back through fire(). Prompts, ready and go lead into play; a move
 * then runs from swipe() through AFTER_MOVE, the presenter's spawn and spawned() to SETTLED, which
 * frees the board or ends play. An end passes through endStep() to a removal and back into play,
 * to the offer, or to the result. Steps of an earlier game are dropped by their generation, and
 * most others by the state they need.
 */
#include "game/play/PlayFlow.h"

#include <algorithm>

#include "game/play/PlayConst.h"
#include "game/play/PlaySession.h"

namespace tolka {

namespace {
// Seconds as the board's timing is written, to whole ms rounded to nearest.
constexpr int toMs(double seconds) {
    // 0.12 - 0.05 s gives 70 and 0.05 s gives 50; without the added half, a product a hair under
    // 70 would be cut to 69.
    return static_cast<int>(seconds * 1000.0 + 0.5);
}
// The next picture shows as the slide ends; the move's credits come just before it.
constexpr int AFTER_MOVE_MS = toMs(PlayConst::BLOCK_MOVE_SPEED - 0.05);
constexpr int SETTLE_MS = toMs(PlayConst::BLOCK_ANI_TIME);
}  // namespace

bool PlayFlow::Outcome::has(Cue cue) const {
    return std::find(begin(), end(), cue) != end();
}

PlayFlow::Outcome PlayFlow::begin() {
    // Tickets handed out for the previous game become stale here, so its delayed steps can't act
    // on this one.
    ++_generation;
    _paused = false;
    _boardReady = false;
    _warning = false;
    _cleared = false;
    _offerMade = false;
    _continueFever = false;
    _removeLeft = _session.item(PlaySession::ITEM_REMOVE);
    // When both items are in use, Fix asks first and the start fruit's prompt follows from
    // AFTER_FIX.
    if (_session.item(PlaySession::ITEM_FIX)) return showPrompt(PROMPT_FIX, State::PROMPT);
    if (_session.item(PlaySession::ITEM_START_FRUIT))
        return showPrompt(PROMPT_START_FRUIT, State::PROMPT);
    return showReady();
}

PlayFlow::Outcome PlayFlow::showPrompt(int prompt, State state) {
    _state = state;
    _prompt = prompt;
    Outcome out;
    out.add(prompt == PROMPT_FIX           ? Cue::SHOW_FIX_PROMPT
            : prompt == PROMPT_START_FRUIT ? Cue::SHOW_START_FRUIT_PROMPT
                                           : Cue::SHOW_REMOVE_PROMPT);
    return out;
}

PlayFlow::Outcome PlayFlow::showReady() {
    _state = State::READY;
    _prompt = PROMPT_NONE;
    Outcome out;
    out.add(Cue::SHOW_READY);
    out.after(Step::GO, READY_MS);
    return out;
}

PlayFlow::Outcome PlayFlow::pick() {
    Outcome out;
    // The prompt is cleared by the first pick while the state stays as it is, so a second pick
    // during the settle time gets an empty outcome and the delayed step still finds the state it
    // checks for.
    if (_prompt == PROMPT_NONE) return out;
    out.picked = _prompt;
    _prompt = PROMPT_NONE;
    switch (out.picked) {
        case PROMPT_FIX:
            out.after(Step::AFTER_FIX, PICK_SETTLE_MS);
            break;
        case PROMPT_START_FRUIT:
            out.after(Step::READY, PICK_SETTLE_MS);
            break;
        default:
            // A removal skips ready and goes straight to go, which fire() accepts from REMOVING as
            // well as READY.
            out.after(Step::GO, REMOVE_SETTLE_MS);
            break;
    }
    return out;
}

PlayFlow::Outcome PlayFlow::fire(const Ticket& ticket, std::int64_t now) {
    Outcome out;
    if (!current(ticket)) return out;
    switch (ticket.step) {
        case Step::AFTER_FIX:
            if (_state != State::PROMPT) break;
            return _session.item(PlaySession::ITEM_START_FRUIT)
                       ? showPrompt(PROMPT_START_FRUIT, State::PROMPT)
                       : showReady();
        case Step::READY:
            if (_state != State::PROMPT) break;
            return showReady();
        case Step::GO:
            if (_state != State::READY && _state != State::REMOVING) break;
            out.add(Cue::SHOW_GO);
            out.after(Step::START, GO_MS);
            break;
        case Step::START:
            if (_state != State::READY && _state != State::REMOVING) break;
            return start(now);
        case Step::AFTER_MOVE:
            // A slide finishes and is credited even when the game ended meanwhile.
            out.add(Cue::CREDIT_MOVE);
            break;
        case Step::SETTLED:
            // The board is marked ready even out of play, as when time ran out while the block
            // grew in; acceptsMove() still refuses swipes until the state is PLAYING.
            if (_session.board().canMove()) {
                _boardReady = true;
            } else if (playing()) {
                return endGame(End::OUT_OF_MOVES, now);
            }
            break;
        case Step::END_STEP:
            if (_state != State::ENDING && _state != State::CLEARING) break;
            return endStep();
    }
    return out;
}

PlayFlow::Outcome PlayFlow::start(std::int64_t now) {
    Outcome out;
    out.add(Cue::LEAVE_GO);
    PlayClock& clock = _session.clock();
    // READY means the first start, which sets the clock's origins; otherwise play resumes after a
    // removal and the origins must only move by the time it stood still.
    if (_state == State::READY) {
        // A start fruit's grow-in may have freed the board already; it waits for the first spawns.
        _boardReady = false;
        out.add(Cue::START_SPAWNS);
        clock.start(now);
    } else {
        // A removal can clear the last fruits, and an empty board has nothing to swipe, so a spawn
        // is asked for.
        if (_session.board().emptyCount() == PlayConst::CELLS) {
            out.add(Cue::REFILL_SPAWN);
        } else {
            _boardReady = true;
        }
        // This pairs with the clock's end(), which recorded the moment play stopped; a bought
        // continue has since moved that moment back.
        clock.resume(now);
        if (_continueFever) {
            _session.combo().startFever(now, true);
            out.add(Cue::CONTINUE_FEVER);
        }
    }
    _state = State::PLAYING;
    if (_paused) {
        // Started behind the pause popup: the clock waits for its resume.
        clock.pause(now);
    } else if (clock.timed()) {
        out.add(Cue::CLOCK_RUNS);
    }
    out.add({Cue::PAUSE_BUTTON_ON, Cue::BUTTONS});
    return out;
}

PlayFlow::Outcome PlayFlow::swipe(bool moved) {
    Outcome out;
    // A swipe that changed nothing leaves the board free at once; one that moved blocks locks it
    // until the following spawn has settled.
    _boardReady = !moved;
    if (moved) out.after(Step::AFTER_MOVE, AFTER_MOVE_MS);
    return out;
}

PlayFlow::Outcome PlayFlow::spawned() const {
    Outcome out;
    out.after(Step::SETTLED, SETTLE_MS);
    return out;
}

void PlayFlow::boardReplaced() {
    if (playing()) _boardReady = true;
}

void PlayFlow::warningOff(Outcome& out) {
    _warning = false;
    out.add(Cue::WARNING_OFF);
}

// Besides measuring the play time, the clock's end() notes the pause moment that start() needs if
// play goes on after a removal.
void PlayFlow::endPlay(Outcome& out, std::int64_t now) {
    warningOff(out);
    out.add(Cue::PAUSE_BUTTON_OFF);
    _session.clock().end(now);
    out.add({Cue::CLOCK_HALTS, Cue::BUTTONS});
}

PlayFlow::Outcome PlayFlow::goal(std::int64_t now) {
    return endGame(End::CLEAR, now);
}

PlayFlow::Outcome PlayFlow::endGame(End end, std::int64_t now) {
    Outcome out;
    // An end comes only from play: a second one in the same stretch of play is ignored.
    if (!playing()) return out;
    endPlay(out, now);
    _end = end;
    if (end == End::CLEAR) {
        _cleared = true;
        _state = State::CLEARING;
        out.add(Cue::SHOW_CLEAR);
        out.after(Step::END_STEP, CLEAR_MS);
    } else {
        _state = State::ENDING;
        out.add(end == End::TIME_UP ? Cue::SHOW_TIME_UP : Cue::SHOW_OUT_OF_MOVES);
        out.after(Step::END_STEP, END_SIGN_MS);
    }
    return out;
}

// The Remove item comes first and only for out of moves, then the offer once per game, then the
// result. With the item held, three out-of-moves ends in a row, each followed by more play, lead
// to the removal, the offer and the result. A time up leaves the item unspent, and a cleared goal
// goes straight to the result.
PlayFlow::Outcome PlayFlow::endStep() {
    Outcome out;
    out.add(Cue::HIDE_ENDS);
    if (_end == End::OUT_OF_MOVES && _removeLeft) {
        _removeLeft = false;
        out.add(Cue::REMOVE_ITEM_SPENT);
        const Outcome prompt = showPrompt(PROMPT_REMOVE, State::REMOVING);
        for (Cue cue : prompt) out.add(cue);
    } else if (!_offerMade && _end != End::CLEAR) {
        _offerMade = true;
        _state = State::OFFER;
        out.add(Cue::SHOW_OFFER);
    } else {
        _state = State::RESULT;
        out.add(Cue::SHOW_RESULT);
    }
    return out;
}

PlayFlow::Outcome PlayFlow::tick(std::int64_t now) {
    Outcome out;
    switch (_session.clock().tick(now)) {
        case PlayClock::Tick::IDLE:
            return out;
        case PlayClock::Tick::WARNING:
            if (!_warning) {
                _warning = true;
                out.add(Cue::WARNING_ON);
            }
            break;
        case PlayClock::Tick::RUNNING:
            // A time credit can lift the time left back to 5000 ms or more, which takes the
            // warning away again.
            if (_warning) warningOff(out);
            break;
        case PlayClock::Tick::TIME_UP: {
            if (_warning) warningOff(out);
            const Outcome ended = endGame(End::TIME_UP, now);
            // The end's cues and its delay must both be carried over: without the delay END_STEP
            // would never be scheduled. With the warning on, this tick gives seven cues, within
            // MAX_CUES.
            for (Cue cue : ended) out.add(cue);
            out.delay = ended.delay;
            break;
        }
    }
    out.add(Cue::CLOCK_SHOWN);
    return out;
}

PlayFlow::Outcome PlayFlow::pause(std::int64_t now) {
    Outcome out;
    // A second pause would remember the silenced volume and lose the sound for good.
    if (_paused) return out;
    _paused = true;
    out.add(Cue::OPEN_PAUSE);
    // Out of play only the popup opens; pausing the clock there would overwrite the moment end()
    // recorded.
    if (playing()) {
        _session.clock().pause(now);
        out.add(Cue::CLOCK_HALTS);
    }
    return out;
}

PlayFlow::Outcome PlayFlow::resume(std::int64_t now) {
    Outcome out;
    // Only a pause is resumed: a resume without one would move the clock by a stale moment.
    if (!_paused) return out;
    _paused = false;
    out.add(Cue::CLOSE_PAUSE);
    if (playing()) {
        _session.clock().resume(now);
        if (_session.clock().timed()) out.add(Cue::CLOCK_RUNS);
    }
    return out;
}

PlayFlow::Outcome PlayFlow::continueBought() {
    Outcome out;
    if (_state == State::IDLE || _state == State::LEFT) return out;
    _continueFever = true;
    out = showPrompt(PROMPT_REMOVE, State::REMOVING);
    // If a 60000 ms clock started at 0 runs out at 60000 and play resumes at 65000, the pause
    // counts as 15000 ms instead of 5000, so 10000 ms are left.
    if (_session.clock().timed()) _session.clock().shiftPause(CONTINUE_TIME_MS);
    return out;
}

PlayFlow::Outcome PlayFlow::continueDeclined() {
    Outcome out;
    if (_state == State::IDLE || _state == State::LEFT) return out;
    _state = State::RESULT;
    out.add(Cue::SHOW_RESULT);
    return out;
}

PlayFlow::Outcome PlayFlow::leave() {
    Outcome out;
    warningOff(out);
    _session.combo().stopFever();
    out.add({Cue::FEVER_OFF, Cue::CLOCK_HALTS, Cue::BUTTONS});
    dispose();
    return out;
}

void PlayFlow::dispose() {
    // Steps still on their way carry the old generation and do nothing when they come back.
    ++_generation;
    _state = State::LEFT;
    _paused = false;
    _warning = false;
    _prompt = PROMPT_NONE;
    _session.combo().stopFever();
}

}  // namespace tolka
