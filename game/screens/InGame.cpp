/*
 * Turns touches, keys, timer ticks and delayed steps into calls on _flow and _session, and draws
 * the results. Most calls on the flow return an Outcome, a list of cues and at most one delayed
 * step; present shows the cues and schedules the step, whose callback asks the flow again, so a
 * game advances as a chain of such steps. A swipe changes the board at once, but its merges are
 * credited later, when the CREDIT_MOVE cue arrives. The display objects are built once and reused,
 * so initGame has to clear what the last game left on them.
 */
#include "game/screens/InGame.h"

#include <cmath>
#include <string>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/CharMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/BlockLayer.h"
#include "game/objects/ClearTxt.h"
#include "game/objects/GameCharSlot.h"
#include "game/objects/ItemPrompt.h"
#include "game/objects/PlayArt.h"
#include "game/objects/PlayHud.h"
#include "game/objects/PlaySigns.h"
#include "game/objects/PopupLayer.h"
#include "game/objects/TimerObj.h"
#include "game/ui/PopPause.h"
#include "game/ui/PopResult.h"
#include "game/ui/TopInter.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/system/Random.h"

namespace tolka {

namespace {
// Interval at which the timer asks the flow for a tick. The flow is handed the current time and
// not a count of ticks.
constexpr rt::Millis CLOCK_TICK_MS = 3;
constexpr float CHAR_Y = 689;

rt::Scheduler& scheduler() {
    return Main::runtime().scheduler();
}
rt::TextureLibrary& atlas() {
    return Assets::getAtlas();
}
void sound(int id) {
    SoundMgr::getInstance().playSound(id);
}
}  // namespace

// drawScreen runs here and again from initialize, where its _drawn guard turns it into a no-op.
// The frame listener stays registered for the life of the screen, so onFrame itself has to check
// that the screen is visible.
InGame::InGame(Game& game) : _game(game), _timer(Main::runtime().scheduler(), CLOCK_TICK_MS) {
    setName("InGame");
    _timer.setOnTick([this] { present(_flow.tick(now())); });
    addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { onFrame(); });
    // Built with Game, so that its 16 blocks and every pool exist before the first game.
    drawScreen();
}

InGame::~InGame() = default;

// Cues are shown in their order, and the delay starts after them. A cue can lead back into
// present, as REFILL_SPAWN does through showSpawn; the inner outcome is then shown completely
// before the remaining cues of the outer one.
void InGame::present(const PlayFlow::Outcome& outcome) {
    for (PlayFlow::Cue cue : outcome) show(cue);
    later(outcome.delay);
}

void InGame::later(const PlayFlow::Delay& delay) {
    // A negative delay means that no step follows. A delay of 0 still goes through the scheduler
    // and is not run on the spot.
    if (delay.ms < 0) return;
    // The ticket is taken now and checked when the call fires, so a step left over from an earlier
    // state can be told from a current one. Nothing here cancels the scheduled call itself.
    const PlayFlow::Ticket ticket = _flow.ticket(delay.step);
    // Two words of capture stay inside std::function: a swipe's steps allocate nothing.
    scheduler().delayCall(
        delay.ms, std::function<void()>([this, ticket] { present(_flow.fire(ticket, now())); }));
}

// The sound id is a template parameter and not a captured value, which keeps the capture down to
// this and the ticket, as in later.
template <int SOUND>
void InGame::soundLater(rt::Millis ms) {
    // Only the game the ticket belongs to matters here, not its step.
    const PlayFlow::Ticket ticket = _flow.ticket(PlayFlow::Step::GO);
    scheduler().delayCall(ms, std::function<void()>([this, ticket] {
                              if (_flow.current(ticket)) sound(SOUND);
                          }));
}

void InGame::show(PlayFlow::Cue cue) {
    using Cue = PlayFlow::Cue;
    switch (cue) {
        case Cue::SHOW_FIX_PROMPT:
            _prompter->show(ItemPrompt::FIX);
            break;
        case Cue::SHOW_START_FRUIT_PROMPT:
            _prompter->show(ItemPrompt::START_FRUIT);
            break;
        case Cue::SHOW_REMOVE_PROMPT:
            _prompter->show(ItemPrompt::REMOVE);
            break;
        case Cue::REMOVE_ITEM_SPENT:
            _hud->showIcon(PlayHud::ICON_REMOVE, false);
            break;
        case Cue::SHOW_READY:
            _signs->showReady();
            break;
        case Cue::SHOW_GO:
            _signs->showGo();
            sound(14);
            break;
        case Cue::LEAVE_GO:
            _signs->leaveGo();
            break;
        case Cue::START_SPAWNS:
            startSpawns();
            break;
        // The backup follows the spawn, so the board it saves already includes the new fruit.
        case Cue::REFILL_SPAWN:
            makeRandBlock();
            _session.board().backup();
            break;
        case Cue::CONTINUE_FEVER:
            showFever();
            break;
        case Cue::FEVER_OFF:
            endFever();
            break;
        case Cue::CLOCK_RUNS:
            _timer.start();
            break;
        case Cue::CLOCK_HALTS:
            _timer.stop();
            break;
        case Cue::CLOCK_SHOWN:
            showClock();
            break;
        case Cue::WARNING_ON:
            showWarning(true);
            break;
        case Cue::WARNING_OFF:
            showWarning(false);
            break;
        case Cue::PAUSE_BUTTON_ON:
            _pauseBtn->setVisible(true);
            break;
        case Cue::PAUSE_BUTTON_OFF:
            _pauseBtn->setVisible(false);
            break;
        case Cue::BUTTONS:
            refreshButtons();
            break;
        // Both endings share one sign; the flag passed to it is true for time up and false for out
        // of moves.
        case Cue::SHOW_TIME_UP:
        case Cue::SHOW_OUT_OF_MOVES:
            _signs->showEnd(cue == Cue::SHOW_TIME_UP);
            sound(7);
            break;
        case Cue::SHOW_CLEAR:
            showClear();
            break;
        case Cue::HIDE_ENDS:
            _signs->hideEnd();
            _clearTxt->destroy();
            break;
        case Cue::SHOW_OFFER:
            _game.showPop("continue");
            break;
        case Cue::SHOW_RESULT:
            showPopResult();
            break;
        // The sound is paused here and not in pauseGame, so it stops only when the flow has really
        // granted the pause.
        case Cue::OPEN_PAUSE:
            SoundMgr::getInstance().pauseSound();
            _popPause->init();
            break;
        case Cue::CLOSE_PAUSE:
            SoundMgr::getInstance().continueSound();
            _popPause->destroy();
            break;
        // The step in which a finished move pays out: afterMoveBlock reads the merges back from
        // the board's last move.
        case Cue::CREDIT_MOVE:
            afterMoveBlock();
            break;
    }
}

std::int64_t InGame::now() const {
    return scheduler().now();
}

// Children added later are drawn in front, so the order of the calls is the stacking order:
// backgrounds, board, HUD, blocks, warning, fever text and finally the overlays. Moving a line
// changes what covers what.
void InGame::drawScreen() {
    if (_drawn) return;
    _drawn = true;
    // Just a first texture; layoutByMode sets the one for the current mode on each entry.
    _bg = add<rt::Image>(atlas().texture("bg20000"_game1));
    _bg->on<rt::TouchEvent>(rt::TouchEvent::TOUCH,
                            [this](rt::TouchEvent& e) { onBackgroundTouch(e); });
    _feverBg = PlayArt::clip(*this, "feverBg"_game1, 4);
    _boardBg = PlayArt::picture(*this, "boardBg0000"_game1, 11, 146);
    buildHud();
    _blocks = add<BlockLayer>([this](int kind) { actPlusBlock(kind); });
    _warningBg = PlayArt::clip(*this, "warningBg"_game1, 4);
    _feverTxt = PlayArt::clip(*this, "feverTxt"_game1, 30);
    // With the pivot at half the width, x 240 is the middle of the text and not its left edge.
    _feverTxt->setPivotX(_feverTxt->width() / 2);
    _feverTxt->setX(240);
    buildOverlays();
}

void InGame::buildHud() {
    // refreshButtons relies on this order: undo at 0 and 1, pass at 2 and 3, in each pair the
    // affordable look first.
    _buttonLooks = {atlas().texture("undoBtn0000"_game1), atlas().texture("undoBtn0001"_game1),
                    atlas().texture("passBtn0000"_game1), atlas().texture("passBtn0001"_game1)};
    _hud = add<PlayHud>();
    for (auto& slot : _charSlots) {
        slot = add<GameCharSlot>();
        slot->setY(CHAR_Y);
    }
    _undoBtn = add<rt::Button>(atlas().texture("undoBtn0000"_game1));
    _undoBtn->setName("undoBtn");
    _undoBtn->setPosition(16, 700);
    _undoBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { pressUndo(); });
    _passBtn = add<rt::Button>(atlas().texture("passBtn0000"_game1));
    _passBtn->setName("passBtn");
    _passBtn->setPosition(244, 710);
    _passBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { pressPass(); });
    _pauseBtn = add<rt::Button>(atlas().texture("pauseBtn0000"_game1));
    _pauseBtn->setName("pauseBtn");
    _pauseBtn->setPosition(440, 5);
    _pauseBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) {
        // Lets a press through only while the button is shown and the pause popup is not already
        // open.
        if (_pauseBtn->visible() && !_popPause->visible()) pauseGame();
    });
}

// Added after everything else, so prompts, signs and popups lie over the board. The two popups
// know nothing of the flow; they report the player's choice through the callbacks given here.
void InGame::buildOverlays() {
    _prompter = add<ItemPrompt>();
    _popups = add<PopupLayer>();
    _signs = add<PlaySigns>();
    _clearTxt = add<ClearTxt>();
    _popResult =
        add<PopResult>(PopResult::Choices{[this] { gotoHome(); }, [this] { gotoRestart(); }});
    _popPause = add<PopPause>(PopPause::Choices{[this] { gotoHome(); }, [this] { resumeGame(); },
                                                [this] { gotoRestart(); }});
}

void InGame::initialize() {
    drawScreen();
    GameScreen::initialize();
    layoutByMode();
    initGame();
}

// The flow is disposed of first. Calls already waiting in the scheduler are not cancelled; they
// still fire later and depend on the ticket check to have no effect. Stopping the timer, the clips
// and the popups leaves nothing running behind the hidden screen.
void InGame::disposeTemporarily() {
    _flow.dispose();
    _timer.stop();
    showWarning(false);
    endFever();
    _popPause->destroy();
    _popResult->destroy();
    GameScreen::disposeTemporarily();
}

void InGame::layoutByMode() {
    const MyDataMgr& data = MyDataMgr::getInstance();
    const int mode = data.nowGameMode();
    const int stage = data.nowGameStage();
    _bg->setTexture(
        atlas().texture(mode == MyDataMgr::MODE_SURVIVAL ? "bg20000"_game1 : "bg10000"_game1));
    // The last argument tells whether the player is already past this stage: true for stage 3 when
    // myStage is 5, false when it is 3.
    _hud->layout(mode, stage, data.myStage() > stage);
}

// An override replaces the whole selection: once it is set, the game's own active items are not
// asked for any index.
bool InGame::item(int index) const {
    return _itemOverride ? (*_itemOverride)[index] : _game.getActiveItem(index);
}

void InGame::setupCharacters(PlaySession::Setup& setup) {
    CharMgr& chars = CharMgr::getInstance();
    const bool timed = PlaySession::timedMode(setup.mode);
    for (int slot = 0; slot < 2; ++slot) {
        const int idx = chars.getUsedChar(slot);
        // A negative index marks an empty slot. It is skipped without moving the other character
        // up, so a character in slot 1 is still added as slot 1.
        if (idx < 0) continue;
        const CharData& d = chars.getDataIdx(idx);
        setup.chars.add(slot, {d.charKind, d.grade, d.myLv, d.gradeNum, d.lvNum}, timed);
    }
}

// Two characters stand at 203 and 275, 36 to either side of 239, where a single one stands. A
// single character is always drawn by _charSlots[0], even when it is chosen for slot 1: with first
// -1 and second 4, the first object shows character 4. Both objects are hidden beforehand, so
// nobody from the last game remains.
void InGame::placeCharacters() {
    CharMgr& chars = CharMgr::getInstance();
    const int first = chars.getUsedChar(0);
    const int second = chars.getUsedChar(1);
    _charSlots[0]->setVisible(false);
    _charSlots[1]->setVisible(false);
    if (first >= 0 && second >= 0) {
        _charSlots[0]->init(chars.getDataIdx(first));
        _charSlots[0]->setX(203);
        _charSlots[1]->init(chars.getDataIdx(second));
        _charSlots[1]->setX(275);
        _charSlots[0]->setVisible(true);
        _charSlots[1]->setVisible(true);
    } else if (first >= 0 || second >= 0) {
        _charSlots[0]->init(chars.getDataIdx(first >= 0 ? first : second));
        _charSlots[0]->setX(239);
        _charSlots[0]->setVisible(true);
    }
    _rockAngle = 0;
    for (GameCharSlot* slot : _charSlots) slot->setRotation(0);
}

// Order matters here. The session is set up first, because the button looks, the clock and the
// flow's first step read from it; then the views are cleared of the last game; only then does the
// flow begin, since its cues may already show a prompt or the ready sign that a later hideAll or
// clear would wipe out.
void InGame::initGame() {
    _timer.stop();
    MyDataMgr& data = MyDataMgr::getInstance();
    PlaySession::Setup setup;
    setup.mode = data.nowGameMode();
    setup.stage = data.nowGameStage();
    for (int i = 0; i < 6; ++i) setup.items[i] = item(i);
    setup.gold = data.gold();
    setupCharacters(setup);
    _session.setup(setup);
    _blocks->clear();
    _hud->resetScore();
    refreshButtons();

    _hud->showIcon(PlayHud::ICON_COMBO, setup.items[PlaySession::ITEM_COMBO]);
    _hud->showIcon(PlayHud::ICON_FEVER, setup.items[PlaySession::ITEM_FEVER]);
    _hud->showIcon(PlayHud::ICON_REMOVE, setup.items[PlaySession::ITEM_REMOVE]);
    _signs->hideAll();
    _clearTxt->destroy();
    _feverTxt->stop();
    _feverTxt->setVisible(false);
    _feverBg->stop();
    _feverBg->setVisible(false);
    showWarning(false);
    _prompter->clear();
    _popResult->destroy();
    _popPause->destroy();
    // The first prompt, or ready; the characters take their places before anything spawns.
    present(_flow.begin());
    placeCharacters();
    // Only a timed game gives the clock display a maximum; in other games it is not initialized
    // here.
    if (_session.clock().timed()) _hud->timerObj()->init(_session.clock().maxTime());
    SoundMgr::getInstance().playMusic(1);
    // Comes after the cues of begin, so the button stays hidden until a later PAUSE_BUTTON_ON.
    _pauseBtn->setVisible(false);
}

// A press answers a waiting prompt, or else starts a swipe if the flow accepts moves. The flow is
// asked again on release, since its state may have changed while the finger was down, for instance
// because the time ran out.
void InGame::onBackgroundTouch(rt::TouchEvent& event) {
    if (const rt::Touch* t = event.getTouch(_bg, rt::TouchPhase::Began)) {
        if (_flow.prompt() != PlayFlow::PROMPT_NONE) {
            pickCell(t->globalX, t->globalY);
        } else if (_flow.acceptsMove()) {
            _swipe.begin(t->globalX, t->globalY, now());
        }
    }
    if (const rt::Touch* t = event.getTouch(_bg, rt::TouchPhase::Ended)) {
        if (!_flow.acceptsMove()) return;
        if (auto direction = _swipe.end(t->globalX, t->globalY, now())) moveAllBlock(*direction);
    }
}

void InGame::keyDown(rt::KeyboardEvent& event) {
    // Keys are not stopped by a popup lying over the board, so the pause is checked here as well.
    if (!_flow.acceptsMove() || _flow.paused()) return;
    switch (event.key()) {
        case rt::Key::Left:
            moveAllBlock(Direction::LEFT);
            break;
        case rt::Key::Right:
            moveAllBlock(Direction::RIGHT);
            break;
        case rt::Key::Up:
            moveAllBlock(Direction::UP);
            break;
        case rt::Key::Down:
            moveAllBlock(Direction::DOWN);
            break;
        default:
            break;
    }
}

void InGame::pickCell(float x, float y) {
    const Cell cell = Board::cellAt(x, y);
    // Returns before the flow is told, so a touch beside the board leaves the prompt waiting for
    // another try.
    if (!cell.valid()) return;
    const PlayFlow::Outcome picked = _flow.pick();
    // Fades the answered prompt before present can show the next one; in the reverse order the new
    // prompt would be faded instead.
    _prompter->fadeAway();
    if (picked.picked == PROMPT_FIX) {
        _session.board().setFixed(cell);
        _blocks->landFix(cell);
        soundLater<12>(400);
    } else if (picked.picked == PROMPT_START_FRUIT) {
        sound(13);
        const MyDataMgr& data = MyDataMgr::getInstance();
        const int stage =
            _session.mode() == MyDataMgr::MODE_SURVIVAL ? data.myStage() : _session.stage();
        // The level follows the stage: stage 2 stores 5. Survival takes the player's own stage in
        // its place.
        _session.board().set(cell, stage + 3);
        showSpawn(cell);
    } else {
        removeAround(cell);
    }
    // Comes last, so the picked cell has been changed and drawn before the flow's next prompt or
    // step appears.
    present(picked);
}

void InGame::startSpawns() {
    std::array<Cell, 3> cells;
    const int count = _session.startSpawn(Main::runtime().random(),
                                          _session.item(PlaySession::ITEM_START_FRUIT), cells);
    // startSpawn reports how many of the three cells it filled; the entries from count on are not
    // to be read.
    for (int i = 0; i < count; ++i) showSpawn(cells[i]);
}

void InGame::moveAllBlock(Direction direction) {
    // A move waits for the previous one to finish: its blocks are still on their way.
    if (!_flow.acceptsMove()) return;
    // The board is changed at once and the blocks then slide to match it. The flow learns whether
    // anything moved; if not, the method ends without sound, cues or a new fruit. The merges are
    // left for afterMoveBlock.
    const MoveResult& move = _session.board().move(direction);
    const PlayFlow::Outcome swiped = _flow.swipe(move.moved);
    _blocks->applyMove(move);
    if (!move.moved) return;
    sound(_session.combo().fever() ? 3 : 2);
    present(swiped);
}

// Pays out the move that has just finished sliding. Without a merge it only spawns the next fruit.
// With merges it credits each one, then either hands over to the flow because the goal is reached,
// with no further fruit, or checks the combo and spawns. The combo is therefore checked once per
// merging move, not once per merge.
void InGame::afterMoveBlock() {
    const MoveResult& move = _session.board().lastMove();
    if (move.mergeCount == 0) {
        if (move.fixedChanged) _blocks->refreshFix(_session.board());
        makeRandBlock();
        return;
    }
    bool goal = false;
    for (int i = 0; i < move.mergeCount; ++i) {
        const MoveResult::Merge& merge = move.merges[i];
        const PlaySession::MergeCredit credit = _session.creditMerge(merge, now());
        if (credit.timeCredit > 0) _popups->showTime(credit.timeCredit, merge.cell);
        // The goal is only noted here, so the remaining merges of the same move are still credited
        // and their blocks absorbed.
        goal = goal || credit.goal;
        _blocks->absorb(i, merge.cell);
    }
    refreshScore();
    sound(1);
    if (move.fixedChanged) _blocks->refreshFix(_session.board());
    if (goal) {
        present(_flow.goal(now()));
        return;
    }
    const ComboFever::Check combo = _session.combo().check(now());
    if (combo.feverEnded) endFever();
    if (combo.feverStarted) showFever();
    if (combo.counted) _popups->showCombo(combo.count, move.lastMerge);
    makeRandBlock();
}

void InGame::actPlusBlock(int kind) {
    if (_session.applyPlus(kind, now())) refreshScore();
}

// A negative level leaves the choice of fruit to the session; any other value asks the board for
// exactly that level. If no cell was found, nothing is drawn and the flow hears of no spawn.
Cell InGame::makeRandBlock(int level) {
    const Cell cell = level < 0 ? _session.spawnFruit(Main::runtime().random())
                                : _session.board().spawn(Main::runtime().random(), {}, level);
    if (cell.valid()) showSpawn(cell);
    return cell;
}

// The common path of new fruits, whether spawned, picked or passed. The value is read from the
// board, so it must be stored there before the call. The flow is told once per fruit, so three
// start fruits report three times.
void InGame::showSpawn(Cell cell) {
    _blocks->makeBlock(cell, _session.board().value(cell));
    if (_session.board().isFixed(cell)) _blocks->refreshFix(_session.board());
    present(_flow.spawned());
}

void InGame::pressUndo() {
    // Only between moves: an Undo during a slide would recycle blocks the move still holds.
    if (!_flow.acceptsMove() || !_session.undo()) return;
    _blocks->restore(_session.board());
    _blocks->refreshFix(_session.board());
    sound(5);
    refreshButtons();
}

void InGame::pressPass() {
    if (!_flow.acceptsMove()) return;
    const Cell cell = _session.pass(Main::runtime().random());
    // An invalid cell means that the session granted no pass; the screen is left as it was,
    // without a sound.
    if (!cell.valid()) return;
    showSpawn(cell);
    sound(6);
    refreshButtons();
}

// The session removes the fruits and credits them; the rest only shows it, with one time popup per
// fruit taken. Sound 1 follows twice, at 600 and 700 ms, and is dropped if the game has changed by
// then. Telling the flow is left to pickCell.
void InGame::removeAround(Cell cell) {
    sound(7);
    soundLater<1>(600);
    soundLater<1>(700);
    const RemoveResult& removed = _session.remove(cell, now());
    for (int i = 0; i < removed.count; ++i) {
        _popups->showTime(_session.timeCredit(removed.taken[i].level), removed.taken[i].cell);
    }
    _blocks->remove(removed, cell);
    if (removed.fixedEmptied) _blocks->refreshFix(_session.board());
    refreshScore();
}

void InGame::showClear() {
    MyDataMgr& data = MyDataMgr::getInstance();
    // Only these two modes record a cleared quest. The present is named by a mode letter and the
    // stage: stage 3 gives "t3" in time attack and "b3" in block mode. Other modes just show the
    // text.
    if (_session.mode() == MyDataMgr::MODE_TIMEATTACK || _session.mode() == MyDataMgr::MODE_BLOCK) {
        data.setQuestClearFlag(true);
        const char* type = _session.mode() == MyDataMgr::MODE_TIMEATTACK ? "t" : "b";
        data.setQuestPresent(type + std::to_string(_session.stage()));
    }
    _clearTxt->init();
    sound(21);
}

void InGame::continueGame() {
    present(_flow.continueBought());
}

void InGame::noContinueGame() {
    present(_flow.continueDeclined());
}

void InGame::showPopResult() {
    const FinalTally tally = _record.finish(_session, _flow.cleared());
    // The popup shows the best as it was before this game, so the save comes after it.
    _popResult->init(tally);
    sound(18);
    send(_record.save(tally, _session));
}

void InGame::send(const GameSave& save) {
    ConnectMgr::getInstance().save(save.score, save.gold, save.levelUp);
}

// Serves both the pause button and a lost focus. The flow decides whether a pause is possible now;
// an outcome without cues changes nothing on the screen.
void InGame::pauseGame() {
    present(_flow.pause(now()));
}

void InGame::resumeGame() {
    present(_flow.resume(now()));
}

void InGame::gotoHome() {
    leave(false);
}

void InGame::gotoRestart() {
    leave(true);
}

// Home and restart send the same event; only the restart flag tells them apart, so it has to be
// set before the event goes out. A save is sent first if the record reports a charge that is still
// to be saved.
void InGame::leave(bool restart) {
    present(_flow.leave());
    if (const auto charge = _record.chargeSpent(_session)) send(*charge);
    SoundMgr::getInstance().stopAll();
    MyDataMgr& data = MyDataMgr::getInstance();
    if (restart) data.setRestartFlag(true);
    NavigationEvent::send(*this,
                          _session.mode() == MyDataMgr::MODE_SURVIVAL ? "gameToRank" : "gameToMap");
}

void InGame::showClock() {
    _hud->timerObj()->setTime(_session.clock().timeLeft());
    _hud->timerObj()->setBar(_session.clock().fraction());
}

void InGame::onFrame() {
    if (!visible()) return;
    // The fever can run out between moves, so it is checked on each frame and not only after a
    // merge.
    if (_session.combo().update(now())) endFever();
    // The angle is accumulated instead of computed from the time, so a change of pace causes no
    // jump. One full swing takes about 126 frames, or 63 during fever, and the sine keeps the
    // rotation between -0.1 and 0.1.
    _rockAngle += _session.combo().fever() ? 0.1f : 0.05f;
    const float rotation = std::sin(_rockAngle) * 0.1f;
    for (GameCharSlot* slot : _charSlots) slot->setRotation(rotation);
}

// Only shows the fever, whose state lives in the session's combo. It serves a newly started fever
// and the CONTINUE_FEVER cue alike.
void InGame::showFever() {
    _feverTxt->setVisible(true);
    _feverTxt->play();
    _feverSlide.start(_feverTxt, 300, rt::Easing::easeOutBack).fromTo(Motion::Prop::Y, 152, 34);
    _feverBg->setVisible(true);
    _feverBg->play();
    sound(4);
    for (GameCharSlot* slot : _charSlots) slot->setFace(GameCharSlot::FACE_FEVER);
}

// Unlike showFever, this also changes the session by stopping the fever there. It is called
// without knowing whether one is running, as on leaving the screen, so it must stay harmless when
// there is none.
void InGame::endFever() {
    _session.combo().stopFever();
    _feverTxt->stop();
    _feverTxt->setVisible(false);
    _feverBg->stop();
    _feverBg->setVisible(false);
    for (GameCharSlot* slot : _charSlots) slot->setFace(GameCharSlot::FACE_NORMAL);
}

void InGame::showWarning(bool on) {
    _warningBg->setVisible(on);
    if (on) {
        _warningBg->play();
    } else {
        _warningBg->stop();
    }
}

void InGame::refreshScore() {
    _hud->runScore(_session.score().score());
}

// One answer from the purse sets both buttons: if it cannot buy, they take looks 1 and 3. Only the
// look changes; a press still reaches the session, which accepts or refuses it.
void InGame::refreshButtons() {
    const bool rich = _session.purse().canBuy();
    _undoBtn->setUpState(_buttonLooks[rich ? 0 : 1]);
    _passBtn->setUpState(_buttonLooks[rich ? 2 : 3]);
}

void InGame::setBoard(const std::array<int, PlayConst::CELLS>& values) {
    Board& board = _session.board();
    for (int i = 0; i < PlayConst::CELLS; ++i) {
        // Index to row and column: with four cells in a row, index 6 is row 1, column 2.
        board.set(Cell{i / PlayConst::SIZE, i % PlayConst::SIZE}, values[i]);
    }
    // Backed up after the last cell is set, so the saved board is the new one and holds nothing of
    // the old. The views are redrawn from it before the flow is told.
    board.backup();
    _blocks->restore(board);
    _blocks->refreshFix(board);
    _flow.boardReplaced();
}

void InGame::setFixed(Cell cell) {
    _session.board().setFixed(cell);
    _blocks->refreshFix(_session.board());
}

}  // namespace tolka
