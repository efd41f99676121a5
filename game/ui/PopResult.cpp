/*
 * Drives the result panel of a finished game: the constructor builds each widget once and leaves
 * the popup hidden, init fills it from a FinalTally, and destroy hides it again without freeing
 * anything, so one object serves game after game. Everything after opening runs on the scheduler:
 * the tallies climb in waves at 500, 800 and 1100 ms, finalStep follows at 1400 ms, and
 * showButtons comes last, directly or after the level-up animation. The delayed steps check
 * visible() first, because the popup may have been closed meanwhile. MyDataMgr supplies the mode,
 * the old high score and the quest reward, which showButtons clears once it has been shown.
 */
#include "game/ui/PopResult.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/NumObj.h"
#include "game/objects/PlayArt.h"
#include "game/ui/PlayButtons.h"
#include "game/ui/ReviewPrompt.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"

namespace tolka {

namespace {
// The waves in init rest on this length: the last counters start at 1100 ms and end at 1400 ms,
// exactly when finalStep is due. A longer run would still be counting when the final step begins.
constexpr rt::Millis COUNT_MS = 300;
constexpr float HOME_X = 69;
constexpr float HOME_ALONE_X = 149;

// The words beside the panel's pictograms, so that every row says what it counts.
struct RowLabel {
    const char* ko;
    const char* en;
    float x, y;
};
constexpr RowLabel ROW_LABELS[] = {
    {"골드", "Gold", 70, 44},
    {"경험치", "EXP", 264, 44},
    {"레벨 보너스", "Level bonus", 62, 109},
    {"콤보 보너스", "Combo bonus", 62, 140},
    {"시간 보너스", "Time bonus", 62, 171},
    {"최종 점수", "Score", 32, 218},
};
constexpr std::uint32_t LABEL_COLOR = 0x3D1707;

rt::Scheduler& scheduler() {
    return Main::runtime().scheduler();
}

// In these two modes the best score is hidden and no new best is declared; the label then serves
// to show the quest reward.
bool questMode(int mode) {
    return mode == MyDataMgr::MODE_TIMEATTACK || mode == MyDataMgr::MODE_BLOCK;
}
}  // namespace

PopResult::PopResult(Choices choices) : _choices(std::move(choices)) {
    setName("PopResult");
    _backdrop = add<rt::Quad>(480, 800, 0x000000);
    _panel = add<rt::Sprite>();
    auto* bg = _panel->add<rt::Image>(Assets::getAtlas2().texture("resultBg0000"_game2));
    for (const RowLabel& row : ROW_LABELS) {
        auto* label = _panel->add<rt::TextField>(150, 27, Main::text(row.ko, row.en), "Verdana", 18,
                                                 LABEL_COLOR, true);
        label->setHAlign(rt::HAlign::Left);
        label->setPosition(row.x, row.y);
    }
    // With the pivot at the background's middle, the opening scale in init grows from the centre,
    // while children keep coordinates measured from the background's top left corner.
    _panel->setPivot(bg->width() / 2, bg->height() / 2);
    _panel->setPosition(240, 400);
    _finalScore = number(6, 6, 233, 215);
    _bestScore = number(6, 0, 242, 259);
    _label = _panel->add<rt::MovieClip>(Main::runtime().scheduler(),
                                        Assets::getAtlas2().frames("highScoreTxt"_game2));
    _label->setPosition(111, 261);
    _newBest =
        _panel->add<rt::Image>(PlayArt::textTexture(Assets::getAtlas2(), "bestScoreTxt"_game2));
    _newBest->setPosition(351, 250);
    _levelBonus = number(5, 0, 286, 111);
    _comboBonus = number(5, 0, 286, 140);
    _timeBonus = number(5, 0, 286, 169);
    _maxCombo = number(3, 5, 240, 141);
    _maxCombo->setScale(0.9f);
    _minutes = number(2, 5, 216, 171);
    _minutes->setScale(0.9f);
    _seconds = _panel->add<NumObj>(2, 5, true);
    _seconds->setPosition(256, 171);
    _seconds->setScale(0.9f);
    _gold = number(4, 0, 120, 74);
    _exp = number(3, 0, 315, 74);
    _home = PlayButtons::add(*_panel, Assets::getAtlas2(), "resultHome", "homeBtn"_game2, HOME_X,
                             296, [this] {
                                 // Closing comes before the choice, so the callback already finds
                                 // the popup hidden and the sound fading back in.
                                 destroy();
                                 _choices.home();
                             });
    _restart = PlayButtons::add(*_panel, Assets::getAtlas2(), "resultRestart", "restartBtn"_game2,
                                229, 303, [this] {
                                    destroy();
                                    _choices.restart();
                                });
    _levelUp =
        _panel->add<rt::Image>(PlayArt::textTexture(Assets::getAtlas2(), "levelupTxt"_game2));
    _levelUp->setPivot(_levelUp->width() / 2, _levelUp->height() / 2);
    _levelUp->setPosition(230, 200);
    setVisible(false);
}

NumObj* PopResult::number(int digits, int style, float x, float y) {
    auto* display = _panel->add<NumObj>(digits, style, false);
    display->setPosition(x, y);
    return display;
}

// Resets whatever an earlier game may have left behind, since the widgets are reused, and then
// schedules the whole sequence. The buttons stay hidden until showButtons, so no choice can be
// made while the numbers run.
void PopResult::init(const FinalTally& tally) {
    const MyDataMgr& data = MyDataMgr::getInstance();
    _tally = tally;
    setVisible(true);
    // A fade or scale still running from an earlier opening would otherwise compete with the new
    // one for the same properties.
    scheduler().removeTweens(_backdrop);
    scheduler().removeTweens(_panel);
    _backdrop->setAlpha(0);
    scheduler().tween(_backdrop, 500)->fadeTo(0.6f);
    _panel->setScale(0.3f);
    scheduler().tween(_panel, 500, rt::Easing::easeOutBack)->scaleTo(1);

    // Starts at the score before bonuses; finalStep later runs it from here up to finalScore.
    _finalScore->setNum(tally.score);
    const bool quest = questMode(data.nowGameMode());
    _label->setVisible(!quest);
    _bestScore->setVisible(!quest);
    _label->setCurrentFrame(0);
    _bestScore->setNum(data.getHighScore());
    _gold->setNum(tally.gold);
    _exp->setNum(tally.exp);
    // countUp starts from the number a display holds, so without this the tallies would start from
    // the last game's values.
    for (NumObj* display : {_levelBonus, _comboBonus, _timeBonus, _maxCombo, _minutes, _seconds}) {
        display->setNum(0);
    }
    _playTime = 0;
    countUp(_levelBonus, tally.levelBonus, 500);
    countUp(_maxCombo, tally.maxCombo, 800);
    countUp(_comboBonus, tally.comboBonus, 800);
    countUp(_timeBonus, tally.timeBonus, 1100);
    // One tween feeds two displays: it animates _playTime, and setPlayTime splits each value into
    // minutes and seconds. Animating the two numbers separately would show times that never belong
    // together.
    scheduler()
        .tween(nullptr, COUNT_MS, rt::Easing::easeOut)
        ->delay(1100)
        .animate([this] { return static_cast<float>(_playTime); },
                 [this](float v) { setPlayTime(v); }, static_cast<float>(tally.playTime));
    scheduler().delayCall(1400, [this] { finalStep(); });

    _newBest->setVisible(false);
    _home->setVisible(false);
    _restart->setVisible(false);
    _home->setTouchable(true);
    _restart->setTouchable(true);
    _levelUp->setVisible(false);
    // Decided here against the record as it stands at opening. The comparison is strict, so with a
    // record of 5000 a final score of 5000 is no new best, and a game that was not cleared never
    // counts.
    _newBestFlag = !quest && tally.finalScore > data.getHighScore() && tally.clear;
    SoundMgr::getInstance().fadeOut();
}

// The tween has no target object, so removeTweens on a display does not name it. Its start is read
// from the display itself, which lets the same helper run a bonus up from 0 and the final score up
// from its earlier value.
void PopResult::countUp(NumObj* display, int value, int delayMs) {
    scheduler()
        .tween(nullptr, COUNT_MS, rt::Easing::easeOut)
        ->delay(delayMs)
        .animate([display] { return static_cast<float>(display->num()); },
                 [display](float v) { display->setNum(v); }, static_cast<float>(value));
}

// Splits whole milliseconds with integer division: 125000 gives 125000 / 60000 = 2 minutes, and
// the remaining 5000 / 1000 = 5 seconds.
void PopResult::setPlayTime(double ms) {
    _playTime = ms;
    const int t = static_cast<int>(ms);
    _minutes->setNum(t / 60000);
    _seconds->setNum(t % 60000 / 1000);
}

void PopResult::finalStep() {
    if (!visible()) return;
    const MyDataMgr& data = MyDataMgr::getInstance();
    if (questMode(data.nowGameMode())) {
        // Must be read before showButtons, which empties it. A reward other than "r1" or "g100"
        // leaves the label on frame 0, set in init, and an empty one hides the label.
        const std::string& present = data.questClearPresent();
        if (present == "r1") _label->setCurrentFrame(Main::LANG == "ko" ? 2 : 3);
        if (present == "g100") _label->setCurrentFrame(1);
        _label->setVisible(!present.empty());
    } else if (_newBestFlag) {
        // The mark alone tells of the new best: the number beside it stays the best this game
        // beat, which the record no longer holds once the save has gone.
        _newBest->setVisible(true);
    }
    countUp(_finalScore, _tally.finalScore, 0);
    // Without a level-up the buttons appear while the final score is still counting; otherwise
    // they wait for the level-up picture to shrink away.
    if (!_tally.levelUp) {
        showButtons();
        return;
    }
    _levelUp->setVisible(true);
    _levelUp->setScale(0.3f);
    _levelUp->setAlpha(1);
    scheduler().tween(_levelUp, COUNT_MS, rt::Easing::easeOutBack)->scaleTo(1);
    SoundMgr::getInstance().playSound(19);
    scheduler().delayCall(2000, [this] {
        if (!visible()) return;
        scheduler().tween(_levelUp, COUNT_MS)->scaleTo(0).fadeTo(0).onComplete([this] {
            if (visible()) showButtons();
        });
    });
}

// A pending quest reward means a won quest, so only home is offered, moved to its lone place. The
// other branch puts home back at its usual x, because an earlier quest may have moved it.
void PopResult::showButtons() {
    MyDataMgr& data = MyDataMgr::getInstance();
    _home->setVisible(true);
    if (!data.questClearPresent().empty()) {
        data.setQuestClearPresent("");
        _home->setX(HOME_ALONE_X);
    } else {
        _home->setX(HOME_X);
        _restart->setVisible(true);
    }
    ReviewPrompt::offer(data.level());
}

void PopResult::destroy() {
    // Makes a second call harmless: fadeIn answers the one fadeOut made in init and is not
    // repeated.
    if (!visible()) return;
    _home->setTouchable(false);
    _restart->setTouchable(false);
    setVisible(false);
    SoundMgr::getInstance().fadeIn();
}

}  // namespace tolka
