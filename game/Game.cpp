/*
 * Sets up the whole display tree when the root enters the stage, then runs it through timed calls
 * on the shared scheduler. Drawing is spread over stages: each object waits in a list until it
 * reports back, and the emptied list starts the version check. Screen changes arrive as one event
 * whose id names the screen to leave and the one to enter. Shared popups are looked up by key,
 * fade one dim layer in and out, and close through a delayed call kept per key, so opening, hiding
 * and destroying must agree on that key.
 */
#include "game/Game.h"

#include <algorithm>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/events/NavigationEvent.h"
#include "game/extensions/ContactMgr.h"
#include "game/manager/AdMgr.h"
#include "game/manager/EvtMgr.h"
#include "game/manager/HouseAdMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/AdfreeObj.h"
#include "game/screens/InGame.h"
#include "game/screens/InMap.h"
#include "game/screens/InRank.h"
#include "game/screens/Intro.h"
#include "game/ui/PopAttend.h"
#include "game/ui/PopBerry.h"
#include "game/ui/PopCharBuy.h"
#include "game/ui/PopCharShop.h"
#include "game/ui/PopCharge.h"
#include "game/ui/PopContinue.h"
#include "game/ui/PopInvite.h"
#include "game/ui/PopLoading.h"
#include "game/ui/PopMail.h"
#include "game/ui/PopMisRank.h"
#include "game/ui/PopMsg.h"
#include "game/ui/PopReady.h"
#include "game/ui/PopSetup.h"
#include "game/ui/TopInter.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/app/Backend.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/render/RenderDevice.h"

namespace tolka {

namespace {

// The layout size in stage units. The popups placed at 240, 400 sit on its centre.
constexpr float STAGE_W = 480;
constexpr float STAGE_H = 800;

// Goes through Main::current(), so it throws when no Main is alive.
rt::Scheduler& scheduler() {
    return Main::runtime().scheduler();
}

}  // namespace

// An unknown height (0 or less) gets the default. So 400 gives 44, 401 gives 64 and 0 gives 64,
// while a debug build or switched-off ads give 0, which makes build() leave the mask out.
int Game::maskHeightFor(int dp, bool debug, bool adFlag) {
    if (debug || !adFlag) return 0;
    return dp > 0 && dp <= 400 ? SMALL_MASK_HEIGHT : DEFAULT_MASK_HEIGHT;
}

Game::Game() {
    setName("Game");
    _maskHeight = maskHeightFor(ContactMgr::getInstance().getDp(), Main::debug, Main::adFlag);
    // Building waits for the stage because setMain, the scheduler and the screens come into play
    // after construction; until then the object pointers stay null.
    addEventListener(rt::Event::ADDED_TO_STAGE, [this](rt::Event&) { build(); });
}

Game::~Game() = default;

void Game::build() {
    // The event comes again if Game is taken off the stage and put back, and a second pass would
    // add every screen and popup twice.
    if (_built) return;
    _built = true;
    on<NavigationEvent>(NavigationEvent::CHANGE_SCREEN,
                        [this](NavigationEvent& event) { onChangeScreen(event); });

    // Table order is drawing order, bottom to top.
    _intro = add<Intro>(*this);
    // The field holds the base type, so the concrete pointer is kept here for the continue popup's
    // two callbacks, which need continueGame and noContinueGame.
    InGame* inGame = add<InGame>(*this);
    _inGame = inGame;
    _inMap = add<InMap>(*this);
    _inRank = add<InRank>(*this);
    _popReady = add<PopReady>(*this);
    _popCharShop = add<PopCharShop>(*this);
    _topInter = add<TopInter>(*this);
    // Its slot matters: it darkens the screens, the ready and shop panels and the top bar added
    // before it, and leaves the popups added after it bright.
    _dim = add<rt::Quad>(STAGE_W, STAGE_H, 0x000000);
    _dim->setName("dimLayer");
    _dim->setAlpha(0);
    _dim->setVisible(false);
    addPop<PopMail>("mail", *this)->setPosition(240, 400);
    addPop<PopInvite>("invite", *this)->setPosition(240, 400);
    addPop<PopMisRank>("misrank", *this)->setPosition(240, 400);
    addPop<PopBerry>("berry", *this)->setPosition(240, 400);
    addPop<PopContinue>("continue", *this,
                        PopContinue::Choices{[inGame] { inGame->continueGame(); },
                                             [inGame] { inGame->noContinueGame(); }});
    _popCharge = addPop<PopCharge>("charge", *this);
    _popCharge->setPosition(240, 400);
    addPop<PopSetup>("setup", *this)->setPosition(240, 400);
    addPop<PopAttend>("attend", *this)->setPosition(240, 400);
    _popCharBuy = addPop<PopCharBuy>("charbuy", *this);
    _popCharBuy->setPosition(240, 400);
    // The message box is not registered in _pops, so showPop and hidePop cannot reach it and it
    // does not count as an open popup.
    PopMsg* msg = addChild(PopMsg::release());
    msg->setPosition(240, 400);
    _adfreeHolder = add<rt::Sprite>();
    _adfreeHolder->setName("adfreeBtnHolder");
    _adfreeHolder->setPosition(STAGE_W - 40, 40);
    _adfreeHolder->setVisible(false);
    makeAdfreeBtn(Main::runtime().backend().device().driverName());
    _popLoading = add<PopLoading>();
    addChild(HouseAdMgr::release());
    if (_maskHeight > 0) {
        _bottomMask = addChild(Assets::create("Bgmask"_bitmap));
        // The mask's top edge: 800 - 64 = 736, or 800 - 44 = 756 for the small one.
        _bottomMask->setY(STAGE_H - _maskHeight);
        _bottomMask->setVisible(false);
    }
    PopMsg::getInstance().setGame(this);
    // _main can still be null here, since Main::createRoot puts Game on the stage before it calls
    // setMain, which then repeats both hand-overs with the real pointer.
    ConnectMgr::getInstance().setGame(this, _main);
}

void Game::setMain(Main* main) {
    _main = main;
    // The title screen exists only once build() has run.
    if (_intro) _intro->setMain(main);
    PopMsg::getInstance().setGame(this);
    ConnectMgr::getInstance().setGame(this, main);
}

void Game::init() {
    _intro->initialize(false);
}

// The object joins the list at once, not when its delay ends. The list therefore cannot run empty
// between two stages, but each draw must lead to makeScreenHandler with the same pointer, or the
// version check never starts.
void Game::drawLater(double seconds, rt::DisplayObject* object, std::function<void()> draw) {
    _waiting.push_back(object);
    scheduler().delayCall(rt::seconds(seconds), std::move(draw));
}

void Game::makeScreen() {
    // A later call draws nothing again and goes straight to the version check.
    if (_stagedBegun) {
        ConnectMgr::getInstance().chkVersion(*_intro);
        return;
    }
    _stagedBegun = true;
    PopMsg::getInstance().showLoading(Main::text("리소스 로딩중", "Loading resource.."));
    // Stages lie 0.1 s apart, so the drawing work is divided over several scheduler calls instead
    // of one long one.
    drawLater(0.1, _inMap, [this] { _inMap->drawScreen(); });
    drawLater(0.2, _inRank, [this] { _inRank->drawScreen(); });
    drawLater(0.3, _popReady, [this] { _popReady->drawScreen(); });
    drawLater(0.4, _topInter, [this] { _topInter->drawScreen(); });
    drawLater(0.5, _popCharShop, [this] { _popCharShop->drawScreen(); });
    if (GamePop* next = pop("continue")) drawLater(0.6, next, [next] { next->drawScreen(); });
    GamePop* attend = pop("attend");
    drawLater(0.7, attend, [attend] { attend->drawScreen(); });
}

void Game::makeScreenHandler(rt::DisplayObject* screen) {
    const auto it = std::find(_waiting.begin(), _waiting.end(), screen);
    // An object that is not waiting is ignored, so a second report from the same object cannot
    // start the version check again.
    if (it == _waiting.end()) return;
    _waiting.erase(it);
    if (_waiting.empty()) ConnectMgr::getInstance().chkVersion(*_intro);
}

// Three names open one popup on different tabs, so lookups and the closing list use this key.
// Other names, "charge" among them, pass unchanged.
std::string Game::popKey(const std::string& name) {
    if (name == "gold" || name == "ruby" || name == "free") return "charge";
    return name;
}

AdfreeObj* Game::makeAdfreeBtn(const std::string& driverName) {
    // The old button leaves first, so the holder never shows two.
    if (_adfreeBtn) (void)_adfreeBtn->removeFromParent();
    _adfreeBtn = _adfreeHolder->add<AdfreeObj>(AdfreeObj::particlesOn(driverName),
                                               [] { AdMgr::getInstance().askAdfree(); });
    return _adfreeBtn;
}

GamePop* Game::pop(const std::string& name) const {
    const auto it = _pops.find(popKey(name));
    return it == _pops.end() ? nullptr : it->second;
}

bool Game::keepsDim(const std::string& name) const {
    // Compares the name as given, not its key: closing must be asked for as "charge", since "gold"
    // would return false here. With the berry popup open below, hidePop("charge") then leaves the
    // dim layer and plays no closing sound.
    if (name != "charge") return false;
    const GamePop* berry = pop("berry");
    const GamePop* next = pop("continue");
    return (berry && berry->visible()) || (next && next->visible());
}

bool Game::anotherPopOpen(const std::string& name) const {
    const std::string key = popKey(name);
    return std::any_of(_pops.begin(), _pops.end(), [this, &key](const auto& entry) {
        // A closing popup stays visible until its delayed call runs, so visibility alone would
        // count it as open; being listed in _closing rules it out.
        return entry.first != key && entry.second->visible() && !_closing.contains(entry.first);
    });
}

void Game::showPop(const std::string& name, const std::any& data) {
    GamePop* target = pop(name);
    if (!target) return;
    // Opened again while closing: the closing must not take it away a moment later.
    if (const auto closing = _closing.find(popKey(name)); closing != _closing.end()) {
        // The key is used here too, so reopening as "ruby" cancels a closing begun as "charge".
        scheduler().cancelCall(closing->second);
        _closing.erase(closing);
    }
    _dim->setVisible(true);
    // The fade restarts from clear even when the dim was already up for another popup.
    _dim->setAlpha(0);
    scheduler().removeTweens(_dim);
    scheduler().tween(_dim, rt::seconds(POP_TIME))->fadeTo(DIM_ALPHA);
    SoundMgr& sound = SoundMgr::getInstance();
    sound.playSound(9);
    if (name == "attend" || name == "continue") sound.playSound(11);
    // The charge popup learns its tab from the name it was opened with.
    target->init(popKey(name) == "charge" ? std::any(name) : data);
    // A shrink left over from hidePop would otherwise pull the scale back towards 0.3 while the
    // popup grows.
    scheduler().removeTweens(target);
    target->setScale(0.3f);
    scheduler().tween(target, rt::seconds(POP_TIME), rt::Easing::easeOutBack)->scaleTo(1);
}

void Game::hidePop(const std::string& name) {
    if (!keepsDim(name)) {
        scheduler().removeTweens(_dim);
        scheduler().tween(_dim, rt::seconds(POP_TIME))->fadeTo(0);
        SoundMgr::getInstance().playSound(10);
    }
    GamePop* target = pop(name);
    // The character purchase popup is neither hidden nor shrunk here; it stays as it is until the
    // delayed destroyPop.
    if (target && name != "charbuy") {
        target->hide();
        scheduler().removeTweens(target);
        scheduler().tween(target, rt::seconds(POP_TIME), rt::Easing::easeInBack)->scaleTo(0.3f);
    }
    const std::string key = popKey(name);
    if (const auto closing = _closing.find(key); closing != _closing.end()) {
        // Hiding twice restarts the 0.3 s wait, so one delayed call exists per key.
        scheduler().cancelCall(closing->second);
    }
    // Both strings are copied into the call: the key clears the entry, and the original name is
    // needed because keepsDim tests it.
    _closing[key] = scheduler().delayCall(rt::seconds(POP_TIME), [this, name, key] {
        _closing.erase(key);
        destroyPop(name);
    });
}

void Game::destroyPop(const std::string& name) {
    // A popup opened while this one closed keeps the dim it faded in.
    if (!keepsDim(name) && !anotherPopOpen(name)) _dim->setVisible(false);
    if (GamePop* target = pop(name)) target->destroy();
}

void Game::showReady(bool animated) {
    // The flag travels inside std::any, so it must stay a bool for the receiver to read it back as
    // one.
    _popReady->init(std::any(animated));
    _topInter->changeTitle(2, animated);
    if (animated) SoundMgr::getInstance().playSound(9);
}

// Puts back the title and lower buttons of the lobby screen under a closed panel. Titles 0 and 1
// match what enterScreen sets for the ranking and the map; 2 and 3 belong to the ready and shop
// panels.
void Game::restoreLobbyTitle() {
    if (MyDataMgr::getInstance().nowGameMode() == MyDataMgr::MODE_SURVIVAL) {
        _topInter->changeTitle(0, true);
        _inRank->showLowBtn(true);
    } else {
        _topInter->changeTitle(1, true);
        _inMap->showLowBtn(true);
    }
}

void Game::hideReady() {
    // With the panel already closed there must be no sound and no title change.
    if (!_popReady->visible()) return;
    SoundMgr::getInstance().playSound(10);
    _popReady->hide();
    restoreLobbyTitle();
}

void Game::showCharShop(bool animated) {
    _popCharShop->init(std::any(animated));
    _topInter->changeTitle(3, animated);
    SoundMgr::getInstance().playSound(9);
}

// Has no visibility test, so call it while the shop is open: the sound and the title change happen
// every time.
void Game::hideCharShop() {
    _popCharShop->hide();
    SoundMgr::getInstance().playSound(10);
    restoreLobbyTitle();
}

bool Game::getActiveItem(int index) const {
    return _popReady->getActiveItem(index);
}

void Game::initPrePopup() {
    // Returning here leaves the notices untaken, so a later call can still show them.
    if (ConnectMgr::getInstance().getAttend() > 0) {
        showPop("attend");
        return;
    }
    // Taken out of the list, so each shows once per run.
    const auto notices = EvtMgr::getInstance().getEvtData("notice", true);
    if (!notices) return;
    for (const EvtData& notice : *notices) PopMsg::getInstance().reinit("notice", notice.desc);
}

void Game::gotoInRank() {
    if (_intro->visible()) {
        // onChangeScreen splits this id into "intro" to leave and "Rank" to enter. From a round or
        // the ranking itself nothing is sent.
        NavigationEvent::send(*this, "introToRank");
    } else if (_inMap->visible()) {
        NavigationEvent::send(*this, "mapToRank");
    }
}

GameScreen* Game::activeScreen() const {
    // The first visible screen in this order wins. The casts give the list one element type, and
    // before build() every pointer is null, so the result is null.
    for (GameScreen* screen :
         {static_cast<GameScreen*>(_intro), _inGame, static_cast<GameScreen*>(_inMap),
          static_cast<GameScreen*>(_inRank)}) {
        if (screen && screen->visible()) return screen;
    }
    return nullptr;
}

void Game::pauseGame() {
    if (_inGame && _inGame->visible()) {
        // During a round the game screen handles the pause itself; elsewhere just the sound stops.
        _inGame->pauseGame();
    } else {
        SoundMgr::getInstance().pauseSound();
    }
}

void Game::resumeGame() {
    // A round is not resumed here, nor is its sound, so returning to the application leaves it as
    // pauseGame left it.
    if (!_inGame || !_inGame->visible()) SoundMgr::getInstance().continueSound();
}

void Game::showLoading(const std::string& text) {
    _popLoading->init(text);
}

void Game::hideLoading() {
    _popLoading->destroy();
}

int Game::getBerryNum() const {
    // Gives 0 before the top bar is built.
    return _topInter ? _topInter->getBerryNum() : 0;
}

int Game::getDefaultBerry() const {
    return rules::Strawberries::MAXIMUM;
}

void Game::afterCharBuy() {
    _popCharBuy->afterBuyAni();
}

void Game::setEvtBanner(const std::string& picture, const std::string& link, int seconds) {
    _intro->setEvtBanner(picture, link, seconds);
}

// The dim stays visible through the 0.3 s closing fade, so keys stay blocked until destroyPop
// hides it. Main::onKey keeps the back key to itself, so it never arrives from there.
void Game::keyDown(rt::KeyboardEvent& event) {
    // Keys are the desktop's touches: whatever covers the screen takes them, like a finger.
    if (PopMsg::getInstance().visible() || _popLoading->visible() || _dim->visible()) return;
    if (GameScreen* screen = activeScreen()) screen->keyDown(event);
}

void Game::onChangeScreen(NavigationEvent& event) {
    const std::string& id = event.params().id;
    // For "mapToRank" the split is at 3, giving "map" and "Rank". Names to leave start in lower
    // case and names to enter with a capital, and the comparisons are exact.
    const auto split = id.find("To");
    if (split == std::string::npos) return;
    // Leaving comes first because the map and the ranking share the top bar: the other order would
    // destroy the bar just set up for the new screen.
    leaveScreen(id.substr(0, split));
    enterScreen(id.substr(split + 2));
}

void Game::leaveScreen(const std::string& from) {
    if (from == "intro") {
        _intro->disposeTemporarily();
    } else if (from == "rank") {
        _inRank->disposeTemporarily();
        _topInter->destroy();
    } else if (from == "map") {
        _inMap->disposeTemporarily();
        _topInter->destroy();
    } else if (from == "game") {
        if (_inGame) _inGame->disposeTemporarily();
    }
}

void Game::enterScreen(const std::string& to) {
    if (to == "Intro") {
        // Returning to the title passes the reset flag, unlike the first start in init(), which
        // passes false.
        _intro->initialize(_resetFlag);
        _adfreeHolder->setVisible(false);
    } else if (to == "Rank") {
        _inRank->initialize();
        _topInter->init();
        _topInter->changeTitle(0);
        _adfreeHolder->setVisible(true);
    } else if (to == "Map") {
        _inMap->initialize();
        _topInter->init();
        _topInter->changeTitle(1);
        _adfreeHolder->setVisible(true);
    } else if (to == "Game") {
        // The ready panel lies above the game screen in drawing order, so it must go before the
        // round is shown.
        _popReady->hide();
        _popReady->destroy();
        if (_inGame) _inGame->initialize();
        _adfreeHolder->setVisible(false);
    }
}

}  // namespace tolka
