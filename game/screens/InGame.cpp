#include "game/screens/InGame.h"

#include <cmath>
#include <string>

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

InGame::InGame(Game& game) : _game(game), _timer(Main::runtime().scheduler(), CLOCK_TICK_MS) {
    setName("InGame");
    _timer.setOnTick([this] { timerHandler(); });
    addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { onFrame(); });
    // Built with Game, so that its 16 blocks and every pool exist before the first game.
    drawScreen();
}

InGame::~InGame() = default;

template <InGame::Step S>
void InGame::later(double seconds) {
    const unsigned gen = _flowGen;
    // Two words of capture stay inside std::function: a swipe's steps allocate nothing.
    scheduler().delayCall(rt::seconds(seconds), std::function<void()>([this, gen] {
                              if (gen == _flowGen) (this->*S)();
                          }));
}

std::int64_t InGame::now() const {
    return scheduler().now();
}

void InGame::drawScreen() {
    if (_drawn) return;
    _drawn = true;
    _bg = add<rt::Image>(atlas().texture("bg20000"));
    _bg->on<rt::TouchEvent>(rt::TouchEvent::TOUCH,
                            [this](rt::TouchEvent& e) { onBackgroundTouch(e); });
    _feverBg = PlayArt::clip(*this, "feverBg", 4);
    _boardBg = PlayArt::picture(*this, "boardBg0000", 11, 146);
    buildHud();
    _blocks = add<BlockLayer>([this](int kind) { actPlusBlock(kind); });
    _warningBg = PlayArt::clip(*this, "warningBg", 4);
    _feverTxt = PlayArt::clip(*this, "feverTxt", 30);
    _feverTxt->setPivotX(_feverTxt->width() / 2);
    _feverTxt->setX(240);
    buildOverlays();
}

void InGame::buildHud() {
    _hud = add<PlayHud>();
    for (auto& slot : _charSlots) {
        slot = add<GameCharSlot>();
        slot->setY(CHAR_Y);
    }
    _undoBtn = add<rt::Button>(atlas().texture("undoBtn0000"));
    _undoBtn->setName("undoBtn");
    _undoBtn->setPosition(16, 700);
    _undoBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { pressUndo(); });
    _passBtn = add<rt::Button>(atlas().texture("passBtn0000"));
    _passBtn->setName("passBtn");
    _passBtn->setPosition(244, 710);
    _passBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { pressPass(); });
    _pauseBtn = add<rt::Button>(atlas().texture("pauseBtn0000"));
    _pauseBtn->setName("pauseBtn");
    _pauseBtn->setPosition(440, 5);
    _pauseBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) {
        if (_pauseBtn->visible() && !_popPause->visible()) pauseGame();
    });
}

void InGame::buildOverlays() {
    _prompter = add<ItemPrompt>();
    _popups = add<PopupLayer>();
    _signs = add<PlaySigns>();
    _clearTxt = add<ClearTxt>();
    _popResult = add<PopResult>(*this);
    _popPause = add<PopPause>(*this);
}

void InGame::initialize() {
    drawScreen();
    GameScreen::initialize();
    layoutByMode();
    initGame();
}

void InGame::disposeTemporarily() {
    ++_flowGen;
    _timer.stop();
    _playFlag = false;
    endWarning();
    endFever();
    _popPause->destroy();
    _popResult->destroy();
    GameScreen::disposeTemporarily();
}

void InGame::layoutByMode() {
    const MyDataMgr& data = MyDataMgr::getInstance();
    const int mode = data.nowGameMode();
    const int stage = data.nowGameStage();
    _bg->setTexture(atlas().texture(mode == MyDataMgr::MODE_SURVIVAL ? "bg20000" : "bg10000"));
    _hud->layout(mode, stage, data.myStage() > stage);
}

bool InGame::item(int index) const {
    return _itemOverride ? (*_itemOverride)[index] : _game.getActiveItem(index);
}

void InGame::setupCharacters(PlaySession::Setup& setup) {
    CharMgr& chars = CharMgr::getInstance();
    const bool timed = PlaySession::timedMode(setup.mode);
    for (int slot = 0; slot < 2; ++slot) {
        const int idx = chars.getUsedChar(slot);
        if (idx < 0) continue;
        const CharData& d = chars.getDataIdx(idx);
        setup.chars.add(slot, {d.charKind, d.grade, d.myLv, d.gradeNum, d.lvNum}, timed);
    }
}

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

void InGame::initGame() {
    ++_flowGen;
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
    _clearFlag = false;
    _playFlag = false;
    _touchFlag = false;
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
    endWarning();
    _continueFlag = true;
    _conMoveItem = setup.items[PlaySession::ITEM_REMOVE];
    _reserveFeverFlag = false;
    _prompter->clear();
    _popResult->destroy();
    _popPause->destroy();

    if (setup.items[PlaySession::ITEM_FIX]) {
        useItemAni(PROMPT_FIX);
    } else if (setup.items[PlaySession::ITEM_START_FRUIT]) {
        useItemAni(PROMPT_START_FRUIT);
    } else {
        readySequence();
    }
    placeCharacters();
    if (_session.clock().timed()) _hud->timerObj()->init(_session.clock().maxTime());
    SoundMgr::getInstance().playMusic(1);
    _pauseBtn->setVisible(false);
}

void InGame::onBackgroundTouch(rt::TouchEvent& event) {
    if (const rt::Touch* t = event.getTouch(_bg, rt::TouchPhase::Began)) {
        if (_prompter->waiting() != ItemPrompt::NONE) {
            pickCell(t->globalX, t->globalY);
        } else if (_playFlag && _touchFlag) {
            _swipe.begin(t->globalX, t->globalY, now());
        }
    }
    if (const rt::Touch* t = event.getTouch(_bg, rt::TouchPhase::Ended)) {
        if (!_playFlag || !_touchFlag) return;
        if (auto direction = _swipe.end(t->globalX, t->globalY, now())) moveAllBlock(*direction);
    }
}

void InGame::keyDown(rt::KeyboardEvent& event) {
    if (!_playFlag || !_touchFlag || _popPause->visible()) return;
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

void InGame::useItemAni(int prompt) {
    _prompter->show(prompt);
}

void InGame::pickCell(float x, float y) {
    const Cell cell = Board::cellAt(x, y);
    if (!cell.valid()) return;
    const int prompt = _prompter->take();
    if (prompt == PROMPT_FIX) {
        _session.board().setFixed(cell);
        _blocks->landFix(cell);
        const unsigned gen = _flowGen;
        scheduler().delayCall(400, [gen, this] {
            if (gen == _flowGen) sound(12);
        });
        later<&InGame::afterFix>(1);
    } else if (prompt == PROMPT_START_FRUIT) {
        sound(13);
        const MyDataMgr& data = MyDataMgr::getInstance();
        const int stage =
            _session.mode() == MyDataMgr::MODE_SURVIVAL ? data.myStage() : _session.stage();
        _session.board().set(cell, stage + 3);
        showSpawn(cell);
        later<&InGame::readySequence>(1);
    } else {
        removeAround(cell);
        later<&InGame::goResume>(0.7);
    }
}

void InGame::afterFix() {
    if (_session.item(PlaySession::ITEM_START_FRUIT)) {
        useItemAni(PROMPT_START_FRUIT);
    } else {
        readySequence();
    }
}

void InGame::readySequence() {
    _signs->showReady();
    later<&InGame::goFirst>(1);
}

void InGame::goFirst() {
    goStep();
    later<&InGame::startFirst>(0.9);
}

void InGame::goResume() {
    goStep();
    later<&InGame::startResume>(0.9);
}

void InGame::goStep() {
    _signs->showGo();
    sound(14);
}

void InGame::startFirst() {
    _signs->leaveGo();
    // A start fruit's grow-in may have freed the board already; it waits for the first spawns.
    _touchFlag = false;
    std::array<Cell, 3> cells;
    const int count = _session.startSpawn(Main::runtime().random(),
                                          _session.item(PlaySession::ITEM_START_FRUIT), cells);
    for (int i = 0; i < count; ++i) showSpawn(cells[i]);
    _session.clock().start(now());
    startPlay();
}

void InGame::startResume() {
    _signs->leaveGo();
    if (_session.board().emptyCount() == PlayConst::CELLS) {
        makeRandBlock();
        _session.board().backup();
    } else {
        _touchFlag = true;
    }
    _session.clock().resume(now());
    if (_reserveFeverFlag) startFever(true);
    startPlay();
}

void InGame::startPlay() {
    _playFlag = true;
    if (_popPause->visible()) {
        // Started behind the pause popup: the clock waits for its resume.
        _session.clock().pause(now());
    } else if (_session.clock().timed()) {
        _timer.start();
    }
    _pauseBtn->setVisible(true);
    refreshButtons();
}

void InGame::moveAllBlock(Direction direction) {
    // A move waits for the previous one to finish: its blocks are still on their way.
    if (!_playFlag || !_touchFlag) return;
    const MoveResult& move = _session.board().move(direction);
    _touchFlag = false;
    _blocks->applyMove(move);
    if (!move.moved) {
        _touchFlag = true;
        return;
    }
    sound(_session.combo().fever() ? 3 : 2);
    later<&InGame::afterMoveBlock>(PlayConst::BLOCK_MOVE_SPEED - 0.05);
}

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
        goal = goal || credit.goal;
        _blocks->absorb(i, merge.cell);
    }
    refreshScore();
    sound(1);
    if (move.fixedChanged) _blocks->refreshFix(_session.board());
    if (goal) {
        gotoClear();
        return;
    }
    const ComboFever::Check combo = _session.combo().check(now());
    if (combo.feverEnded) endFever();
    if (combo.feverStarted) startFever(false);
    if (combo.counted) _popups->showCombo(combo.count, move.lastMerge);
    makeRandBlock();
}

void InGame::actPlusBlock(int kind) {
    if (_session.applyPlus(kind, now())) refreshScore();
}

Cell InGame::makeRandBlock(int level) {
    const Cell cell = level < 0 ? _session.spawnFruit(Main::runtime().random())
                                : _session.board().spawn(Main::runtime().random(), {}, level);
    if (cell.valid()) showSpawn(cell);
    return cell;
}

void InGame::showSpawn(Cell cell) {
    _blocks->makeBlock(cell, _session.board().value(cell));
    if (_session.board().isFixed(cell)) _blocks->refreshFix(_session.board());
    later<&InGame::activeTouch>(PlayConst::BLOCK_ANI_TIME);
}

void InGame::activeTouch() {
    if (_session.board().canMove()) {
        _touchFlag = true;
    } else {
        readyGameover(END_OUT_OF_MOVES);
    }
}

void InGame::pressUndo() {
    // Only between moves: an Undo during a slide would recycle blocks the move still holds.
    if (!_playFlag || !_touchFlag || !_session.undo()) return;
    _blocks->restore(_session.board());
    _blocks->refreshFix(_session.board());
    sound(5);
    refreshButtons();
}

void InGame::pressPass() {
    if (!_playFlag || !_touchFlag) return;
    const Cell cell = _session.pass(Main::runtime().random());
    if (!cell.valid()) return;
    showSpawn(cell);
    sound(6);
    refreshButtons();
}

void InGame::removeAround(Cell cell) {
    sound(7);
    const unsigned gen = _flowGen;
    for (int ms : {600, 700}) {
        scheduler().delayCall(ms, [gen, this] {
            if (gen == _flowGen) sound(1);
        });
    }
    const RemoveResult& removed = _session.remove(cell, now());
    for (int i = 0; i < removed.count; ++i) {
        _popups->showTime(_session.timeCredit(removed.taken[i].level), removed.taken[i].cell);
    }
    _blocks->remove(removed, cell);
    if (removed.fixedEmptied) _blocks->refreshFix(_session.board());
    refreshScore();
}

void InGame::endPlay() {
    endWarning();
    _pauseBtn->setVisible(false);
    _playFlag = false;
    _session.clock().end(now());
    _timer.stop();
    refreshButtons();
}

void InGame::readyGameover(int code) {
    if (!_playFlag) return;
    endPlay();
    _signs->showEnd(code == END_TIME_UP);
    sound(7);
    _endCode = code;
    later<&InGame::endStep>(1.5);
}

void InGame::gotoClear() {
    if (!_playFlag) return;
    endPlay();
    _clearFlag = true;
    MyDataMgr& data = MyDataMgr::getInstance();
    if (_session.mode() == MyDataMgr::MODE_TIMEATTACK || _session.mode() == MyDataMgr::MODE_BLOCK) {
        data.setQuestClearFlag(true);
        const char* type = _session.mode() == MyDataMgr::MODE_TIMEATTACK ? "t" : "b";
        data.setQuestPresent(type + std::to_string(_session.stage()));
    }
    _clearTxt->init();
    sound(21);
    _endCode = END_CLEAR;
    later<&InGame::endStep>(ClearTxt::LENGTH_MS / 1000.0);
}

void InGame::endStep() {
    _signs->hideEnd();
    _clearTxt->destroy();
    if (_endCode == END_OUT_OF_MOVES && _conMoveItem) {
        _conMoveItem = false;
        _hud->showIcon(PlayHud::ICON_REMOVE, false);
        useItemAni(PROMPT_REMOVE);
    } else if (_continueFlag && _endCode != END_CLEAR) {
        _continueFlag = false;
        _game.showPop("continue");
    } else {
        showPopResult();
    }
}

void InGame::continueGame() {
    _reserveFeverFlag = true;
    useItemAni(PROMPT_REMOVE);
    if (_session.clock().timed()) _session.clock().shiftPause(CONTINUE_TIME_MS);
}

void InGame::noContinueGame() {
    showPopResult();
}

void InGame::showPopResult() {
    const FinalTally tally = _record.finish(_session, _clearFlag);
    // The popup shows the best as it was before this game, so the save comes after it.
    _popResult->init(tally);
    sound(18);
    send(_record.save(tally, _session));
}

void InGame::send(const GameSave& save) {
    ConnectMgr::getInstance().save(save.score, save.gold, save.levelUp);
}

void InGame::pauseGame() {
    // A second pause would remember the silenced volume and lose the sound for good.
    if (_popPause->visible()) return;
    SoundMgr::getInstance().pauseSound();
    _popPause->init();
    if (_playFlag) {
        _session.clock().pause(now());
        _timer.stop();
    }
}

void InGame::resumeGame() {
    SoundMgr::getInstance().continueSound();
    _popPause->destroy();
    if (!_playFlag) return;
    _session.clock().resume(now());
    if (_session.clock().timed()) _timer.start();
}

void InGame::gotoHome() {
    leave(false);
}

void InGame::gotoRestart() {
    leave(true);
}

void InGame::leave(bool restart) {
    endWarning();
    endFever();
    _playFlag = false;
    _timer.stop();
    ++_flowGen;
    refreshButtons();
    if (const auto charge = _record.chargeSpent(_session)) send(*charge);
    SoundMgr::getInstance().stopAll();
    MyDataMgr& data = MyDataMgr::getInstance();
    if (restart) data.setRestartFlag(true);
    NavigationEvent::send(*this,
                          _session.mode() == MyDataMgr::MODE_SURVIVAL ? "gameToRank" : "gameToMap");
}

void InGame::timerHandler() {
    switch (_session.clock().tick(now())) {
        case PlayClock::Tick::WARNING:
            startWarning();
            break;
        case PlayClock::Tick::RUNNING:
            endWarning();
            break;
        case PlayClock::Tick::TIME_UP:
            endWarning();
            readyGameover(END_TIME_UP);
            break;
        case PlayClock::Tick::IDLE:
            return;
    }
    _hud->timerObj()->setTime(_session.clock().timeLeft());
    _hud->timerObj()->setBar(_session.clock().fraction());
}

void InGame::onFrame() {
    if (!visible()) return;
    if (_session.combo().update(now())) endFever();
    _rockAngle += _session.combo().fever() ? 0.1f : 0.05f;
    const float rotation = std::sin(_rockAngle) * 0.1f;
    for (GameCharSlot* slot : _charSlots) slot->setRotation(rotation);
}

void InGame::startFever(bool continueFever) {
    if (continueFever) _session.combo().startFever(now(), true);
    _feverTxt->setVisible(true);
    _feverTxt->play();
    _feverSlide.start(_feverTxt, 300, rt::Easing::easeOutBack).fromTo(Motion::Prop::Y, 152, 34);
    _feverBg->setVisible(true);
    _feverBg->play();
    sound(4);
    for (GameCharSlot* slot : _charSlots) slot->setFace(GameCharSlot::FACE_FEVER);
}

void InGame::endFever() {
    _session.combo().stopFever();
    _feverTxt->stop();
    _feverTxt->setVisible(false);
    _feverBg->stop();
    _feverBg->setVisible(false);
    for (GameCharSlot* slot : _charSlots) slot->setFace(GameCharSlot::FACE_NORMAL);
}

void InGame::startWarning() {
    if (_warning) return;
    _warning = true;
    _warningBg->setVisible(true);
    _warningBg->play();
}

void InGame::endWarning() {
    _warning = false;
    _warningBg->stop();
    _warningBg->setVisible(false);
}

void InGame::refreshScore() {
    _hud->runScore(_session.score().score());
}

void InGame::refreshButtons() {
    const bool rich = _session.purse().canBuy();
    _undoBtn->setUpState(atlas().texture(rich ? "undoBtn0000" : "undoBtn0001"));
    _passBtn->setUpState(atlas().texture(rich ? "passBtn0000" : "passBtn0001"));
}

void InGame::setBoard(const std::array<int, PlayConst::CELLS>& values) {
    Board& board = _session.board();
    for (int i = 0; i < PlayConst::CELLS; ++i) {
        board.set(Cell{i / PlayConst::SIZE, i % PlayConst::SIZE}, values[i]);
    }
    board.backup();
    _blocks->restore(board);
    _blocks->refreshFix(board);
    if (_playFlag) _touchFlag = true;
}

void InGame::setFixed(Cell cell) {
    _session.board().setFixed(cell);
    _blocks->refreshFix(_session.board());
}

}  // namespace tolka
