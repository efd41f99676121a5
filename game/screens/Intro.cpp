/*
 * Runs the title screen from the opening animation to the choice of mode. The constructor creates
 * every piece once; initialize() then sets the pictures for the current language, replays the
 * timed title sequence and either schedules the building of the other screens or, after a reset,
 * restarts the account. initLogin() leads a player without a customer number to the terms form and
 * asks for the event data for others. initEvent() replaces the form with the two mode buttons.
 * Delayed steps share the _calls list, so a replay can cancel those of the run before.
 */
#include "game/screens/Intro.h"

#include <sstream>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/EvtMgr.h"
#include "game/manager/RankMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/PlayArt.h"
#include "game/ui/PopEvtBanner.h"
#include "game/ui/PopMsg.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/textures/TextureLibrary.h"

namespace tolka {

namespace {

// The shortest decimal form of the version number: 1, 1.2.
std::string versionText(double version) {
    // The stream's default format keeps six significant digits and drops trailing zeros, so 1.0
    // gives "1" and 1.20 gives "1.2".
    std::ostringstream out;
    out << version;
    return out.str();
}

constexpr float CLIP_FPS = 24;
// Where the four twinkles sit around the title.
constexpr float STAR_X[4] = {92, 396, 150, 352};
constexpr float STAR_Y[4] = {160, 150, 282, 292};
// Seconds from the start of the sequence, one per twinkle; the first starts just as the shine ends
// at 1.3.
constexpr double STAR_AT[4] = {1.3, 1.4, 1.7, 1.9};
constexpr double SHINE_AT = 0.25;
constexpr double SHINE_END = 1.3;

// The title's shine in one language: the clip holds the Korean frames, then the English ones.
std::vector<rt::TexturePtr> shineFrames(rt::TextureLibrary& atlas, bool korean) {
    std::vector<rt::TexturePtr> all = atlas.frames("titleAni"_intro);
    // With 40 frames, 0 to 19 are Korean and 20 to 39 English; an odd count would give the extra
    // frame to the English half.
    const auto half = all.begin() + static_cast<std::ptrdiff_t>(all.size() / 2);
    return korean ? std::vector<rt::TexturePtr>(all.begin(), half)
                  : std::vector<rt::TexturePtr>(half, all.end());
}

// The first-start form: check box, the terms line and the two areas over its link words (their
// x in the line's picture and width), in the Korean and the English layout. The English line is
// 414 wide: its box moves left so that both fit the stage.
struct TermsLayout {
    // Link positions are relative to termsX. The second English area starts at 56 + 294 = 350 and
    // ends at 350 + 120 = 470, which is also the right end of the 414 wide line.
    float checkX;
    float termsX;
    float links[2][2];
};
constexpr TermsLayout TERMS_KO{30, 72, {{1, 96}, {124, 130}}};
constexpr TermsLayout TERMS_EN{12, 56, {{114, 145}, {294, 120}}};
constexpr float CHECK_Y = 610;
constexpr float TERMS_Y = 618;
constexpr float LINK_Y = 615;
constexpr float LINK_H = 23;
// Each entry is both the name of a link area and the page handed to the web viewer, in the same
// order as TermsLayout::links.
constexpr const char* LINK_PAGES[2] = {"term1", "term2"};

}  // namespace

Intro::Intro(Game& game) : _game(game) {
    setName("Intro");
    rt::TextureLibrary& atlas = Assets::getIntroAtlas();
    add<rt::Image>(atlas.texture("introBg0000"_intro));
    _muni = add<rt::Image>(atlas.texture("muni0000"_intro));
    // The pivot is at the middle of the bottom edge, so scaling the height from 0 makes the
    // picture rise from y 560 instead of opening from its centre.
    _muni->setPivot(_muni->width() / 2, _muni->height());
    _muni->setPosition(240, 560);
    add<rt::Image>(atlas.texture("light0000"_intro))->setPosition(250, 0);
    _title = add<rt::Image>(atlas.texture("title0000"_intro));
    _title->setPivot(_title->width() / 2, _title->height() / 2);
    _title->setPosition(240, 200);
    // The shine's frames are drawn on the wordmark's own letters, so it lies over the title as is.
    _shine = add<rt::MovieClip>(Main::runtime().scheduler(), shineFrames(atlas, true), CLIP_FPS);
    _shine->setLoop(false);
    // Uses the title's size, not the clip's own, so that both pictures have the same origin at
    // (240, 200) and the shine stays on the letters.
    _shine->setPivot(_title->width() / 2, _title->height() / 2);
    _shine->setPosition(240, 200);
    _shine->setVisible(false);
    for (int i = 0; i < 4; ++i) {
        _stars[i] = add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("starAni"_intro),
                                       CLIP_FPS);
        _stars[i]->setLoop(false);
        _stars[i]->setPivot(_stars[i]->width() / 2, _stars[i]->height() / 2);
        _stars[i]->setPosition(STAR_X[i], STAR_Y[i]);
    }
    _survivalBtn = add<rt::Button>(atlas.texture("servModeBtn0000"_intro));
    _survivalBtn->setName("servModeBtn");
    _survivalBtn->setPivot(_survivalBtn->width() / 2, _survivalBtn->height() / 2);
    _survivalBtn->setPosition(240, 610);
    _missionBtn = add<rt::Button>(atlas.texture("misModeBtn0000"_intro));
    _missionBtn->setName("misModeBtn");
    _missionBtn->setPivot(_missionBtn->width() / 2, _missionBtn->height() / 2);
    _missionBtn->setPosition(240, 700);
    _moreGamesBtn = add<rt::Button>(atlas.texture("moreGamesM0000"_intro));
    _moreGamesBtn->setName("moreGamesM");
    _moreGamesBtn->setPosition(392, 700);

    _startBtn = add<rt::Button>(atlas.texture("startBtn0000"_intro));
    _startBtn->setName("startBtn");
    _startBtn->setPivot(_startBtn->width() / 2, _startBtn->height() / 2);
    _startBtn->setPosition(240, 704);
    // The clip serves as a two-state picture: frame 0 is unchecked, frame 1 checked.
    // termsChecked() reads the frame back, so there is no separate flag to keep in step.
    _checkBox = add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("chkBtnS"_intro), 1);
    _checkBox->setName("chkBtnS");
    _checkBox->setPosition(TERMS_KO.checkX, CHECK_Y);
    // A touch that begins on the box flips it; it is never reset, also after a cancel.
    _checkBox->on<rt::TouchEvent>(rt::TouchEvent::TOUCH, [this](rt::TouchEvent& event) {
        if (event.getTouch(_checkBox, rt::TouchPhase::Began)) {
            _checkBox->setCurrentFrame(termsChecked() ? 0 : 1);
        }
    });
    _termImg = add<rt::Image>(atlas.texture("termImg0000"_intro));
    _termImg->setName("termImg");
    _termImg->setTouchable(false);
    for (int i = 0; i < 2; ++i) {
        // Created at 1 by 1 and fully transparent; placeTerms() stretches each over its link
        // words, whose place depends on the language.
        _termLinks[i] = add<rt::Quad>(1, 1, 0xFFFFFF);
        _termLinks[i]->setName(LINK_PAGES[i]);
        _termLinks[i]->setAlpha(0);
        _termLinks[i]->on<rt::TouchEvent>(rt::TouchEvent::TAP, [this, i](rt::TouchEvent&) {
            // A tap does nothing until setMain() has supplied the viewer's owner.
            if (_main) _main->showWebViewer(LINK_PAGES[i]);
        });
    }
    showForm(false);
    // Over the terms controls, under the version text.
    _banner = add<PopEvtBanner>();
    _versionTxt = add<rt::TextField>(100, 18, "", "Verdana", 12, 0xFFFFFF);
    _versionTxt->setName("versionTxt");
    _versionTxt->setPosition(360, 780);
}

// Puts the screen back to its opening state: mode buttons and form hidden, button listeners
// removed, and pictures chosen again because the language may differ from the constructor's Korean
// defaults.
void Intro::initialize(bool afterReset) {
    setVisible(true);
    const bool ko = Main::LANG == "ko";
    rt::TextureLibrary& atlas = Assets::getIntroAtlas();
    _title->setTexture(atlas.texture(ko ? "title0000"_intro : "title0001"_intro));
    _shine->setFrames(shineFrames(atlas, ko));
    _survivalBtn->setUpState(atlas.texture(ko ? "servModeBtn0000"_intro : "servModeBtn0001"_intro));
    _missionBtn->setUpState(atlas.texture(ko ? "misModeBtn0000"_intro : "misModeBtn0001"_intro));
    _startBtn->setUpState(PlayArt::textTexture(atlas, "startBtn"_intro));
    _versionTxt->setText(std::string("Ver. ") + Main::GAME_PUB + versionText(Main::GAME_VERSION));
    _survivalBtn->setVisible(false);
    _missionBtn->setVisible(false);
    stopListening();
    showForm(false);
    placeTerms();

    // Must come before the later() call below, since it cancels every call in _calls and would
    // drop the building of the screens too.
    playTitleSequence();
    // After a reset only the account is started again; returning here skips makeScreen().
    if (afterReset) {
        _game.setResetFlag(false);
        ConnectMgr::getInstance().initUser(true);
        return;
    }
    // At 2.2 seconds this follows the last step of the sequence, the twinkle at 1.9, so building
    // the screens does not delay any of its starts.
    later(MAKE_SCREEN_DELAY, [this] { _game.makeScreen(); });
}

// Keeps the id of the call so that playTitleSequence() can cancel it; ids of calls already run
// stay in the list until then.
void Intro::later(double seconds, std::function<void()> step) {
    _calls.push_back(Main::runtime().scheduler().delayCall(rt::seconds(seconds), std::move(step)));
}

// Clears what an earlier run left behind, pending steps, clips and tweens, before starting anew;
// otherwise an old endShine() could hide the new shine halfway.
void Intro::playTitleSequence() {
    rt::Scheduler& scheduler = Main::runtime().scheduler();
    for (rt::Scheduler::CallId call : _calls) scheduler.cancelCall(call);
    _calls.clear();
    _shine->stop();
    _shine->setVisible(false);
    for (rt::MovieClip* star : _stars) star->stop();

    SoundMgr& sound = SoundMgr::getInstance();
    sound.playMSound(0);
    sound.playSound(7);
    for (rt::Image* piece : {_title, _muni}) {
        scheduler.removeTweens(piece);
        piece->setAlpha(0);
        piece->setScaleY(0);
        // easeOutBack overshoots full height slightly before settling at 1, which gives the pop.
        scheduler.tween(piece, rt::seconds(0.25), rt::Easing::easeOutBack)->fadeTo(1).scaleY(1);
    }
    later(SHINE_AT, [this] { startShine(); });
    later(SHINE_END, [this] { endShine(); });
    for (int i = 0; i < 4; ++i) later(STAR_AT[i], [this, i] { playStar(i); });
}

void Intro::startShine() {
    _shine->setVisible(true);
    // The clip does not loop, so it is stopped first to let a replay begin afresh.
    _shine->stop();
    _shine->play();
    SoundMgr::getInstance().playSound(8);
}

void Intro::endShine() {
    _shine->stop();
    _shine->setVisible(false);
}

void Intro::playStar(int index) {
    _stars[index]->stop();
    _stars[index]->play();
}

void Intro::placeTerms() {
    const TermsLayout& layout = Main::LANG == "ko" ? TERMS_KO : TERMS_EN;
    _checkBox->setX(layout.checkX);
    _termImg->setTexture(PlayArt::textTexture(Assets::getIntroAtlas(), "termImg"_intro));
    // The line's picture differs in width between languages, so the image must take the size of
    // its new texture or the link areas would not match the words.
    _termImg->readjustSize();
    _termImg->setPosition(layout.termsX, TERMS_Y);
    for (int i = 0; i < 2; ++i) {
        // In Korean the areas start at 72 + 1 = 73 and 72 + 124 = 196.
        _termLinks[i]->setPosition(layout.termsX + layout.links[i][0], LINK_Y);
        _termLinks[i]->setWidth(layout.links[i][1]);
        _termLinks[i]->setHeight(LINK_H);
    }
}

void Intro::showForm(bool shown) {
    _startBtn->setVisible(shown);
    _checkBox->setVisible(shown);
    _termImg->setVisible(shown);
    for (rt::Quad* link : _termLinks) link->setVisible(shown);
}

bool Intro::termsChecked() const {
    return _checkBox->currentFrame() == 1;
}

// Can be reached more than once, from initLogin() and again from accountRefused(). The old
// listener is removed first so that one press does not run pressStart() twice.
void Intro::showFirstStartForm() {
    showForm(true);
    _startBtn->removeEventListeners(rt::Event::TRIGGERED);
    _startBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { pressStart(); });
}

void Intro::initLogin() {
    ConnectMgr& connect = ConnectMgr::getInstance();
    // An empty customer number marks a first start, which needs the terms and a nickname before
    // any login.
    if (connect.getCustno().empty()) {
        showFirstStartForm();
        return;
    }
    connect.getEvtData();
}

// The loading cover is taken away before the notice opens. The check box keeps its state, so terms
// already agreed need not be ticked again.
void Intro::accountRefused() {
    PopMsg& msg = PopMsg::getInstance();
    msg.hideLoading();
    msg.init("notice", std::string(Main::text(
                           "지금은 이 기기로 시작할 수 없어요.\n잠시 후 다시 시도해주세요.",
                           "This device cannot start a game right now.\nPlease try again later.")));
    showFirstStartForm();
}

void Intro::pressStart() {
    // Without the terms agreed nothing happens.
    if (!termsChecked()) return;
    PopMsg::getInstance().init("new_nick");
}

// Removes only the press listeners of the four buttons; those of the check box and links are
// attached once in the constructor and must stay.
void Intro::stopListening() {
    for (rt::Button* button : {_survivalBtn, _missionBtn, _startBtn, _moreGamesBtn}) {
        button->removeEventListeners(rt::Event::TRIGGERED);
    }
}

void Intro::disposeTemporarily() {
    setVisible(false);
    stopListening();
    for (rt::MovieClip* star : _stars) star->stop();
}

void Intro::initEvent() {
    showForm(false);
    _startBtn->removeEventListeners(rt::Event::TRIGGERED);
    rt::Scheduler& scheduler = Main::runtime().scheduler();
    for (rt::Button* button : {_survivalBtn, _missionBtn}) {
        button->setVisible(true);
        // Both buttons have centred pivots, so they grow from 0.3 to full size in place.
        button->setScale(0.3f);
        scheduler.tween(button, rt::seconds(0.3), rt::Easing::easeOutBack)->scaleTo(1);
    }
    // Clears earlier listeners so that a repeated call leaves one action per button.
    stopListening();
    _survivalBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { chooseSurvival(); });
    _missionBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { chooseMission(); });
    _moreGamesBtn->addEventListener(rt::Event::TRIGGERED,
                                    [](rt::Event&) { ConnectMgr::getInstance().linkMoreGames(); });
    showEventBanner();
}

void Intro::showEventBanner() {
    EvtMgr& events = EvtMgr::getInstance();
    // The choice uses the server's time, not the device's clock; null means there is no banner to
    // show.
    const EvtData* event = PopEvtBanner::choose(events.events(), events.getSvrTime(), Main::LANG);
    if (!event) return;
    _game.setEvtBanner(PopEvtBanner::pictureOf(*event, Main::LANG), event->data,
                       PopEvtBanner::DEFAULT_SECONDS);
}

void Intro::chooseSurvival() {
    SoundMgr::getInstance().stopAll();
    // The weekly list's reply changes the screen.
    RankMgr& ranks = RankMgr::getInstance();
    // With rankFlag set the ranking opens at once; otherwise the intro stays up until the
    // requested list arrives.
    if (ranks.rankFlag) {
        _game.gotoInRank();
    } else {
        ranks.getMoreRank("week", 0, 100);
    }
}

// Unlike survival, this asks the server for nothing here and leaves through a navigation event.
void Intro::chooseMission() {
    SoundMgr::getInstance().stopAll();
    NavigationEvent::send(*this, "introToMap");
}

void Intro::setEvtBanner(const std::string& picture, const std::string& link, int seconds) {
    _banner->setEvtBanner(picture, link, seconds);
}

}  // namespace tolka
