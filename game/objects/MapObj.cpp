/*
 * Draws one stage island from layered clips and turns taps on it into a chosen game mode and
 * stage. init() reads the player's progress and quest states from MyDataMgr, sets the resting
 * look, then starts the unlock or quest animation on top of it. Touches arrive in two steps: the
 * start gives a springy response, and the end stores the choice and moves the map on to the ready
 * step.
 */
#include "game/objects/MapObj.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/manager/MyDataMgr.h"
#include "game/objects/MapQuestObj.h"
#include "game/screens/InMap.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Quad.h"
#include "runtime/system/Random.h"

namespace tolka {

namespace {

constexpr int WATER_STAGE = 5;
constexpr int LAST_STAGE = MyDataMgr::MAX_STAGE - 1;
constexpr float RING_FPS = 12;
constexpr float CURRENT_IMG_SCALE = 0.7f;
constexpr float CLEARED_IMG_DROP = 8;
constexpr double FADE_TIME = 0.2;
constexpr double SPRING_TIME = 0.3;
constexpr double GROW_DELAY = 0.5;
constexpr double GROW_TIME = 0.5;
constexpr float ISLET_X = 128;
constexpr float ISLET_BOTTOM = 26;

rt::Scheduler& scheduler() {
    return Main::runtime().scheduler();
}

// The pivot comes from the piece's size when this is called, so pieces go through here before any
// scaling.
template <class T>
T* centredAt(T* piece, float x, float y) {
    piece->setPivot(piece->width() / 2, piece->height() / 2);
    piece->setPosition(x, y);
    return piece;
}

void fadeIn(rt::DisplayObject* piece) {
    piece->setVisible(true);
    piece->setAlpha(0);
    scheduler().tween(piece, rt::seconds(FADE_TIME))->fadeTo(1);
}

// Stretches the piece to 1.1 and lets it swing back to 1. Dropping its earlier tweens keeps quick
// repeated taps from fighting over the scale.
void spring(rt::DisplayObject* piece) {
    scheduler().removeTweens(piece);
    piece->setScaleY(1.1f);
    scheduler().tween(piece, rt::seconds(SPRING_TIME), rt::Easing::easeOutElastic)->scaleY(1);
}

}  // namespace

MapObj::MapObj(InMap& map, int stage) : _map(map), _stage(stage) {
    setName("mapObj" + std::to_string(stage));
    rt::TextureLibrary& atlas = Assets::getMapAtlas();
    _ring = centredAt(
        add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("mapRing"_map), RING_FPS), 0,
        -15);
    _questBg = add<rt::Image>(
        atlas.texture(stage == LAST_STAGE ? "mapQuestBg90000"_map : "mapQuestBg0000"_map));
    centredAt(_questBg, 0, -4);
    _questLeft = add<MapQuestObj>(0);
    _questLeft->setPosition(-ISLET_X, ISLET_BOTTOM);
    _questRight = add<MapQuestObj>(1);
    _questRight->setPosition(ISLET_X, ISLET_BOTTOM);

    _body = add<rt::MovieClip>(Main::runtime().scheduler(),
                               atlas.frames("mis"_map_prefix + std::to_string(stage)), 1);
    const float h = _body->height();
    _body->setPivot(_body->width() / 2, h);
    // One stage has this extra clip; on the others _water stays null, which is why its uses are
    // guarded.
    if (stage == WATER_STAGE) {
        _water = centredAt(
            add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("mapWater"_map), 24), 62,
            -h * 0.45f);
    }
    _stageNum = centredAt(add<rt::Image>(atlas.frames("mapStageNum"_map).at(stage)), 0, -10);
    _badge = add<rt::Sprite>();
    _badge->setName("mapBadge");
    _badge->setPosition(0, -h + 22);
    centredAt(_badge->add<rt::Image>(atlas.texture("mapBadgeBg0000"_map)), 0, 0);
    _badgeFront = centredAt(_badge->add<rt::MovieClip>(Main::runtime().scheduler(),
                                                       atlas.frames("mapBadge"_map), CLIP_FPS),
                            0, 0);
    _badgeFront->setLoop(false);
    // Kept as the resting height for a current stage. With a body 120 high it is -98, and the
    // cleared look sits 8 lower at -90.
    _misImgY = -h + 22;
    _misImg = centredAt(add<rt::Image>(atlas.frames("mapMisImg"_map).at(stage)), 0, _misImgY);
    _lock = centredAt(
        add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("mapLock"_map), CLIP_FPS), 0,
        -h + 65);
    _lock->setLoop(false);
    // The larger square serves stages from 8 up. A side of 100 covers x -50 to 50 and y -100 to 0,
    // measured from the island's bottom centre.
    const float side = stage >= 8 ? 150 : 100;
    _touch = add<rt::Quad>(side, side, 0xFFFFFF);
    _touch->setName("mapTouch" + std::to_string(stage));
    // Made transparent rather than invisible, because inside() rejects hidden pieces.
    _touch->setAlpha(0);
    _touch->setPosition(-side / 2, -side);
}

bool MapObj::open() const {
    return _stage <= MyDataMgr::getInstance().myStage();
}

// Sets every property that the unlock and quest animations change, so an interrupted animation
// leaves no half-faded or half-scaled picture behind.
void MapObj::showCurrentLook(bool current) {
    scheduler().removeTweens(_misImg);
    _badge->setVisible(current);
    _badge->setAlpha(1);
    _misImg->setVisible(true);
    _misImg->setAlpha(1);
    _misImg->setScale(current ? CURRENT_IMG_SCALE : 1);
    _misImg->setY(current ? _misImgY : _misImgY + CLEARED_IMG_DROP);
    _stageNum->setVisible(true);
    _stageNum->setAlpha(1);
}

void MapObj::init() {
    MyDataMgr& data = MyDataMgr::getInstance();
    const int progress = data.myStage();
    // Fades left from an earlier unlock would otherwise keep changing alpha after the look is
    // reset.
    scheduler().removeTweens(_badge);
    scheduler().removeTweens(_stageNum);
    _lock->stop();
    if (open()) {
        _body->setCurrentFrame(0);
        _lock->setVisible(false);
        // Among open stages, the one equal to the progress is current and lower ones are cleared.
        // At progress 4, stage 4 shows the badge and stage 3 the full-size picture.
        showCurrentLook(_stage == progress);
    } else {
        _body->setCurrentFrame(1);
        _lock->setVisible(true);
        _badge->setVisible(false);
        _misImg->setVisible(false);
        _stageNum->setVisible(false);
    }
    const int mark = data.getNewQuest();
    // The mark names the stage before the one to open: a mark of 3 makes stage 4 play its unlock.
    // A negative mark means nothing is due.
    if (mark >= 0 && _stage == mark + 1) unlock();

    const auto [timeState, blockState] = data.getQuestState(_stage);
    // The time state alone decides whether the islets appear and whether they pop in; the block
    // state affects just the right islet.
    if (timeState == "none") {
        _questBg->setVisible(false);
        _questLeft->setVisible(false);
        _questRight->setVisible(false);
    } else {
        _questBg->setVisible(true);
        _questLeft->init(timeState);
        _questRight->init(blockState);
        if (timeState == "new") popQuests();
    }
    if (_water) _water->play();
    // A random starting frame keeps the rings of neighbouring islands from moving in step.
    _ring->setCurrentFrame(Main::runtime().random().nextInt(20));
    _ring->play();
}

void MapObj::unlock() {
    // The mark is used up at once, so the next init() does not replay the unlock.
    MyDataMgr::getInstance().setNewQuest(-1);
    // init() has just hidden the lock because the stage is open; it is brought back to play its
    // opening, while the pieces it gives way to stay hidden until the delay ends.
    _lock->setVisible(true);
    _lock->stop();
    _lock->play();
    _badge->setVisible(false);
    _misImg->setVisible(false);
    _stageNum->setVisible(false);
    scheduler().delayCall(rt::seconds(UNLOCK_TIME), [this] {
        // At 30 frames a second, 1.1 seconds is about 33 frames. Pausing and setting frame 32
        // makes the lock rest on the same picture whatever the exact timing.
        _lock->pause();
        _lock->setCurrentFrame(LOCK_OPEN_FRAME);
        _badgeFront->stop();
        fadeIn(_badge);
        fadeIn(_misImg);
        fadeIn(_stageNum);
    });
}

void MapObj::popQuests() {
    // The stage was just cleared: its badge plays once more, then the picture settles into the
    // cleared look.
    _badge->setVisible(true);
    // showCurrentLook() has already applied the cleared look, so the picture is put back to its
    // current-stage size and height, giving the tween something to grow from. After half a second
    // it goes from 0.7 to 1 and drops by 8.
    _misImg->setVisible(true);
    _misImg->setScale(CURRENT_IMG_SCALE);
    _misImg->setY(_misImgY);
    _badgeFront->stop();
    _badgeFront->play();
    scheduler()
        .tween(_misImg, rt::seconds(GROW_TIME), rt::Easing::easeOutBack)
        ->delay(rt::seconds(GROW_DELAY))
        .scaleTo(1)
        .y(_misImgY + CLEARED_IMG_DROP);
}

void MapObj::destroy() {
    for (rt::MovieClip* clip : {_ring, _body, _badgeFront, _lock}) clip->stop();
    if (_water) _water->stop();
    _questLeft->destroy();
    _questRight->destroy();
}

// Walks up the parents as far as this island, so a piece inside a hidden container does not count
// as touched. Alpha plays no part, and the point is compared in stage coordinates.
bool MapObj::inside(const rt::DisplayObject* piece, rt::Point point) const {
    for (const rt::DisplayObject* p = piece; p && p != this; p = p->parent()) {
        if (!p->visible()) return false;
    }
    return piece->boundsIn(nullptr).contains(point.x, point.y);
}

bool MapObj::chkClickStart(rt::Point point) {
    // The island is tested before the islets and wins where they overlap. Locked islands spring as
    // well; whether a game may start is decided in chkClickEnd().
    if (inside(_touch, point)) {
        spring(_body);
        return true;
    }
    for (MapQuestObj* quest : {_questLeft, _questRight}) {
        if (inside(quest, point)) {
            quest->spring();
            return true;
        }
    }
    return false;
}

void MapObj::chkClickEnd(rt::Point point) {
    if (inside(_touch, point)) {
        // A locked stage still uses up the touch, so nothing behind it is tried.
        if (open()) chooseGame(MyDataMgr::MODE_MISSION);
        return;
    }
    if (inside(_questLeft, point)) {
        if (_questLeft->isPlay()) chooseGame(MyDataMgr::MODE_TIMEATTACK);
        return;
    }
    if (inside(_questRight, point) && _questRight->isPlay()) chooseGame(MyDataMgr::MODE_BLOCK);
}

void MapObj::chooseGame(int mode) {
    MyDataMgr& data = MyDataMgr::getInstance();
    // Mode and stage are both stored before the map moves on, so the choice is complete by the
    // time gotoReady() runs.
    data.setNowGameMode(mode);
    data.setNowGameStage(_stage);
    _map.gotoReady();
}

}  // namespace tolka
