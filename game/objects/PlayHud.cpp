/*
 * Creates the displays around the board once and afterwards only moves, scales, shows or hides
 * them. layout arranges them by mode, stage and earlier success, while the score changes through
 * resetScore and runScore. The running score is a Motion without a target: its VALUE channel feeds
 * the digits through a setter installed in the constructor.
 */
#include "game/objects/PlayHud.h"

#include <string>

#include "game/ArtNames.h"
#include "game/manager/MyDataMgr.h"
#include "game/objects/NumObj.h"
#include "game/objects/PlayArt.h"
#include "game/objects/TimerObj.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"

namespace tolka {

namespace {
constexpr int SCORE_DIGITS = 6;
constexpr int SCORE_STYLE = 4;
// The goal picture stands right of the mission number, left of the score panel.
constexpr float GOAL_X = 210;
constexpr float GOAL_Y = 92;
// The goal tag under a goal not reached yet.
constexpr float TAG_DY = 44;
}  // namespace

PlayHud::PlayHud() {
    setName("PlayHud");
    setTouchable(false);
    _scoreBg = PlayArt::textPicture(*this, "scoreBg"_game1);
    _scoreNum = add<NumObj>(SCORE_DIGITS, SCORE_STYLE, false);
    // The setter is installed once and serves every later run; NumObj cuts off the fractions of
    // the values in between.
    _scoreRun.setValueSetter([this](float v) { _scoreNum->setNum(v); });
    _misNum = PlayArt::clip(*this, "misNum"_game1);
    _misNum->setPosition(20, 70);
    _lockB = PlayArt::centred(PlayArt::picture(*this, "lockImgB0000"_game1, GOAL_X, GOAL_Y));
    _openImg = PlayArt::centred(PlayArt::clip(*this, "openImg"_game1));
    _openImg->setPosition(GOAL_X, GOAL_Y);
    _lockF =
        PlayArt::centred(PlayArt::textPicture(*this, "lockImgF"_game1, GOAL_X, GOAL_Y + TAG_DY));
    _timerObj = add<TimerObj>();
    _timerObj->setPosition(297, 87);
    const float iconX[3] = {348, 390, 430};
    for (int i = 0; i < 3; ++i) {
        _icons[i] = PlayArt::picture(*this, "usedItem"_game1_prefix + std::to_string(i) + "0000",
                                     iconX[i], 613);
    }
}

void PlayHud::layout(int mode, int stage, bool passed) {
    const bool survival = mode == MyDataMgr::MODE_SURVIVAL;
    const bool timeQuest = mode == MyDataMgr::MODE_TIMEATTACK;
    _timerObj->setVisible(survival || timeQuest);
    // The panel and its digits share one scale, as they are separate children and must shrink
    // together in the time quest.
    float scale = 1;
    if (survival) {
        _scoreBg->setPosition(21, 53);
        _scoreNum->setPosition(39, 97);
    } else if (timeQuest) {
        scale = 0.9f;
        _scoreBg->setPosition(296, 7);
        _scoreNum->setPosition(311, 47);
    } else {
        _scoreBg->setPosition(293, 53);
        _scoreNum->setPosition(311, 97);
    }
    _scoreBg->setScale(scale);
    _scoreNum->setScale(scale);
    _misNum->setVisible(!survival);
    _openImg->setVisible(!survival);
    // The stage number serves directly as the frame index of both clips.
    _misNum->setCurrentFrame(stage);
    _openImg->setCurrentFrame(stage);
    // A goal mode of a stage not passed yet shows its goal locked.
    const bool locked = !survival && !timeQuest && !passed;
    // The goal was centred on its pivot, so it shrinks in place between the two lock pictures.
    _openImg->setScale(locked ? 0.9f : 1);
    _lockB->setVisible(locked);
    _lockF->setVisible(locked);
}

void PlayHud::resetScore() {
    // Stopped first, or a run still under way would overwrite the 0 on its next advance.
    _scoreRun.stop();
    _scoreNum->setNum(0);
}

void PlayHud::runScore(int score) {
    // Starts from the number now shown, so a score arriving in mid-run carries on from there. From
    // 100 to 200 the ease passes 200 for a moment before it settles on it.
    _scoreRun.start(nullptr, 200, rt::Easing::easeOutBack)
        .fromTo(Motion::Prop::VALUE, static_cast<float>(_scoreNum->num()),
                static_cast<float>(score));
}

void PlayHud::showIcon(int icon, bool shown) {
    // The index must be one of the ICON constants, 0 to 2; it is not checked.
    _icons[icon]->setVisible(shown);
}

}  // namespace tolka
