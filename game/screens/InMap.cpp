/*
 * Shows the stage map as a tall layer that the player drags up and down, with a glide after
 * release and a tap that opens an island. build creates everything once; enter starts the clips
 * and listeners, and disposeTemporarily stops them again. Touches move the layer directly, while
 * step, run on each frame, measures the drag speed, carries on the glide and moves the cloud
 * along. Both change the layer through setLayerY, which keeps it within its bounds.
 */
#include "game/screens/InMap.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/manager/MyDataMgr.h"
#include "game/objects/MapObj.h"
#include "game/ui/PopMsg.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/system/Random.h"

namespace tolka {

namespace {

// Island bottom centres inside the layer, stage 0 first.
constexpr float ISLAND_X[10] = {260, 354, 167, 347, 169, 351, 159, 343, 164, 266};
constexpr float ISLAND_Y[10] = {1201, 1073, 970, 865, 741, 599, 452, 326, 199, -68};
// The layer's content runs from the top of the map to below stage 0.
constexpr float CONTENT_TOP = -480;
constexpr float CONTENT_BOTTOM = 1431;
constexpr float DECO_FPS = 24;
constexpr float CLOUD_RANGE = 350;
constexpr float CLOUD_SPAN = 1031;
constexpr float CLOUD_SWAY = 10;
constexpr float CLOUD_TURN = 0.02f;

}  // namespace

InMap::InMap(Game& game) : LobbyScreen(game, MyDataMgr::MODE_MISSION) {
    setName("InMap");
}

void InMap::build() {
    rt::TextureLibrary& atlas = Assets::getMapAtlas();
    _dragArea = add<rt::Sprite>();
    _dragArea->setName("mapDragArea");
    _dragArea->add<rt::Image>(atlas.texture("mapSeaBg0000"))->setName("mapSeaBg");
    _layer = _dragArea->add<rt::Sprite>();
    _layer->setName("mapLayer");
    _layer->setPosition(LAYER_X, LAYER_BOTTOM);
    _layer->add<rt::Image>(atlas.texture("mapBottom0000"_map))->setPosition(0, 1211);
    addDecorations();
    _layer->add<rt::Image>(atlas.texture("mapLine0000"_map))->setPosition(0, -100);
    // Lower islands overlap the ones above them.
    for (int stage = 9; stage >= 0; --stage) {
        _islands[stage] = _layer->add<MapObj>(*this, stage);
        _islands[stage]->setPosition(ISLAND_X[stage], ISLAND_Y[stage]);
    }

    _cloud = add<rt::Image>(atlas.texture("mapCloud0000"_map));
    // Both clouds lie in front of the drag area and would otherwise catch touches meant for the
    // map.
    _cloud->setTouchable(false);
    add<rt::Image>(atlas.texture("mapCloudTop0000"_map))->setTouchable(false);

    addLowButton(atlas, "mapModeBtn"_map, 10, 697, true,
                 [] { PopMsg::getInstance().init("gotoSurvival"); });
    addLowButton(atlas, "inviteBtn"_map, 150, 711, true, [this] { openInvite(); });
    addLowButton(atlas, "mailBtn"_map, 250, 716, true, [this] { openMail(); });
    addNewMailIcon(atlas, 320, 712);
    addLowButton(atlas, "charShopBtn"_map, 370, 685, true, [this] { openCharShop(); });
}

void InMap::addDecorations() {
    rt::TextureLibrary& atlas = Assets::getMapAtlas();
    // A fixed scatter, so the sea looks the same on every run.
    std::minstd_rand spread(20231);
    // Maps a draw to the range in steps of a ten-thousandth: between(20, 440) with a remainder of
    // 2500 gives 125.
    auto between = [&spread](float low, float high) {
        return low + (high - low) * static_cast<float>(spread() % 10000) / 10000.0f;
    };
    const auto waveFrames = atlas.frames("mapWave"_map);
    // One wave in each of WAVE_COUNT equal bands keeps them spread over the full height. All
    // decorations draw from the same sequence, so changing this count also moves the land and the
    // stars.
    for (int i = 0; i < WAVE_COUNT; ++i) {
        auto* wave = _layer->add<rt::MovieClip>(Main::runtime().scheduler(), waveFrames, DECO_FPS);
        const float band = (CONTENT_BOTTOM - CONTENT_TOP) / WAVE_COUNT;
        // One draw after the other: the order of a call's arguments differs between compilers.
        const float y = CONTENT_TOP + band * static_cast<float>(i) + between(0, band);
        wave->setPosition(between(20, 440), y);
        wave->setTouchable(false);
        _waves.push_back(wave);
    }
    const auto landFrames = atlas.frames("mapLand"_map);
    for (int i = 0; i < LAND_COUNT; ++i) {
        auto* land = _layer->add<rt::MovieClip>(Main::runtime().scheduler(), landFrames, DECO_FPS);
        // Along the edges, clear of the islands' middle.
        const float x = i % 2 == 0 ? between(20, 60) : between(420, 470);
        // Even indices go to the left edge, odd ones to the right. Index 2 starts at -480 + 120 +
        // 350 = -10 and is lowered by up to 40.
        land->setPosition(x, CONTENT_TOP + 120 + 175 * static_cast<float>(i) + between(0, 40));
        land->setTouchable(false);
        _twinkles.push_back(land);
    }
    for (int i = 0; i < STAR_COUNT; ++i) {
        auto* star = _layer->add<rt::MovieClip>(
            Main::runtime().scheduler(), atlas.frames("mapStar" + std::to_string(i % 5)), DECO_FPS);
        const float y = CONTENT_TOP + 60 + 105 * static_cast<float>(i) + between(0, 50);
        star->setPosition(between(30, 470), y);
        star->setTouchable(false);
        _twinkles.push_back(star);
    }
}

void InMap::enter() {
    rt::Random& random = Main::runtime().random();
    for (rt::MovieClip* wave : _waves) {
        // Random starting frames keep clips with the same pictures from moving in step.
        wave->setCurrentFrame(random.nextInt(70));
        wave->play();
    }
    for (rt::MovieClip* twinkle : _twinkles) {
        twinkle->setCurrentFrame(random.nextInt(20));
        twinkle->play();
    }
    for (MapObj* island : _islands) island->init();
    // The last stage has no island after it to clear the mark once its clear was shown.
    MyDataMgr& data = MyDataMgr::getInstance();
    if (data.getNewQuest() >= MyDataMgr::MAX_STAGE - 1) data.setNewQuest(-1);

    _speed = 0;
    _recorded = 0;
    _dragging = false;
    // An id of 0 means not registered. The check keeps a repeated enter from adding a second
    // listener, which would apply each drag twice.
    if (!_touchListener) {
        _touchListener = _dragArea->on<rt::TouchEvent>(
            rt::TouchEvent::TOUCH, [this](rt::TouchEvent& event) { onTouch(event); });
    }
    if (!_frameListener) {
        _frameListener = addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { step(); });
    }
    // Places the cloud before the first frame is drawn; with the speed at 0 the layer itself stays
    // put.
    step();
}

bool InMap::fullBannerDue() const {
    return MyDataMgr::getInstance().getNewQuest() == -1;
}

void InMap::disposeTemporarily() {
    LobbyScreen::disposeTemporarily();
    if (_touchListener) _dragArea->removeEventListener(_touchListener);
    if (_frameListener) removeEventListener(_frameListener);
    // Without these resets the next enter would take the removed listeners for active ones, and
    // the map would no longer react.
    _touchListener = 0;
    _frameListener = 0;
    _dragging = false;
    for (rt::MovieClip* clip : _waves) clip->stop();
    for (rt::MovieClip* clip : _twinkles) clip->stop();
    for (MapObj* island : _islands) island->destroy();
}

float InMap::layerY() const {
    return _layer->y();
}

void InMap::setLayerY(float y) {
    // LAYER_BOTTOM is the smaller value, as clamp requires. The position may end up short of y, so
    // callers read layerY() back to learn how far the layer really went.
    _layer->setY(std::clamp(y, LAYER_BOTTOM, LAYER_TOP));
}

MapObj* InMap::islandAt(rt::Point point) const {
    // The front island wins where two overlap.
    for (MapObj* island : _islands) {
        if (island->chkClickStart(point)) return island;
    }
    return nullptr;
}

void InMap::onTouch(rt::TouchEvent& event) {
    const rt::Touch* touch = event.getTouch(_dragArea);
    if (!touch) return;
    const rt::Point point{touch->globalX, touch->globalY};
    switch (touch->phase) {
        case rt::TouchPhase::Began:
            _speed = 0;
            _dragging = true;
            _moved = false;
            _dragStartY = layerY();
            // Recorded anew, so a glide or an earlier drag leaves no stale speed behind.
            _recorded = layerY();
            _touchedIsland = islandAt(point);
            break;
        case rt::TouchPhase::Moved:
            // Ignores a movement whose press was not seen since the map was entered, as enter
            // clears _dragging.
            if (!_dragging) break;
            setLayerY(layerY() + touch->globalY - touch->previousGlobalY);
            // The layer, not the finger: at a bound a long finger movement is still a tap.
            if (std::abs(layerY() - _dragStartY) > TAP_SLOP) _moved = true;
            break;
        case rt::TouchPhase::Ended:
            // From here on step lets the layer glide with the last speed it measured. The island
            // is remembered from the press and gets the release only if the layer stayed within
            // TAP_SLOP throughout the touch.
            _dragging = false;
            if (!_moved && _touchedIsland) _touchedIsland->chkClickEnd(point);
            _touchedIsland = nullptr;
            break;
        default:
            break;
    }
}

void InMap::step() {
    if (_dragging) {
        // The speed is the distance the layer covered since the last frame, so holding it still
        // before release brings the speed to 0 and no glide follows.
        _speed = layerY() - _recorded;
        _recorded = layerY();
    } else {
        const float next = layerY() + _speed;
        setLayerY(next);
        if (next != layerY()) _speed = 0;  // stopped at a bound, without bouncing
    }
    if (_speed != 0) {
        _speed *= FRICTION;
        // Multiplying by the friction alone would leave ever smaller movements; below 1 the glide
        // is ended.
        if (std::abs(_speed) < 1) _speed = 0;
    }
    _cloudAngle += CLOUD_TURN;
    // The cloud follows the layer at about a third of its pace: 515.5 below LAYER_TOP is half of
    // CLOUD_SPAN and gives -175. The sine adds a sway of up to 10 either way, repeating about
    // every 314 frames.
    _cloud->setY((LAYER_TOP - layerY()) / CLOUD_SPAN * -CLOUD_RANGE +
                 std::sin(_cloudAngle) * CLOUD_SWAY);
}

}  // namespace tolka
