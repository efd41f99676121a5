/*
 * Shows a quest islet as wave, land and button, with the state string choosing between a pop-in
 * and a still picture. init() makes the islet visible again and resets its pieces before applying
 * the state. The button's frame then doubles as the record of whether the quest can be played.
 */
#include "game/objects/MapQuestObj.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"

namespace tolka {

namespace {

constexpr float WAVE_FPS = 12;

rt::Scheduler& scheduler() {
    return Main::runtime().scheduler();
}

// The pieces stand on their bottom centre, so they grow up out of the sea.
template <class T>
T* standing(T* piece, float bottom) {
    // With the pivot on the bottom edge, scaling the height from 0 keeps the foot fixed.
    piece->setPivot(piece->width() / 2, piece->height());
    piece->setY(bottom);
    return piece;
}

}  // namespace

MapQuestObj::MapQuestObj(int type) : _type(type) {
    setName(type == 0 ? "mapQuestTime" : "mapQuestBlock");
    rt::TextureLibrary& atlas = Assets::getMapAtlas();
    _wave = standing(
        add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("mapIsletWave"_map), WAVE_FPS),
        14);
    _islet = standing(add<rt::Image>(atlas.texture("mapIslet0000"_map)), 0);
    _button = standing(
        add<rt::MovieClip>(Main::runtime().scheduler(),
                           atlas.frames("mapQuestBtn"_map_prefix + std::to_string(type)), 1),
        -34);
}

void MapQuestObj::init(const std::string& state) {
    setVisible(true);
    for (rt::DisplayObject* piece :
         {static_cast<rt::DisplayObject*>(_wave), static_cast<rt::DisplayObject*>(_islet),
          static_cast<rt::DisplayObject*>(_button)}) {
        // Pieces caught midway through an earlier pop-in return to full height and opacity before
        // the new state is applied.
        scheduler().removeTweens(piece);
        piece->setScaleY(1);
        piece->setAlpha(1);
    }
    if (state == "new") {
        _islet->setScaleY(0);
        _button->setScaleY(0);
        _wave->setAlpha(0);
        scheduler().tween(_islet, rt::seconds(POP_TIME), rt::Easing::easeOutBack)->scaleY(1);
        // Waits for one POP_TIME, so the button starts to grow when the land has finished; the
        // wave fades in alongside it.
        scheduler()
            .tween(_button, rt::seconds(POP_TIME), rt::Easing::easeOutBack)
            ->delay(rt::seconds(POP_TIME))
            .scaleY(1);
        scheduler().tween(_wave, rt::seconds(POP_TIME))->delay(rt::seconds(POP_TIME)).fadeTo(1);
    } else {
        // Frame 1 marks a cleared quest, and any other state except "new" gets the playable frame
        // 0.
        _button->setCurrentFrame(state == "clear" ? 1 : 0);
    }
    _wave->play();
}

void MapQuestObj::destroy() {
    _wave->stop();
}

void MapQuestObj::spring() {
    // Works on the whole object while init() animates its pieces, so a tap does not cut a running
    // pop-in short.
    scheduler().removeTweens(this);
    setScaleY(1.1f);
    scheduler().tween(this, rt::seconds(POP_TIME), rt::Easing::easeOutElastic)->scaleY(1);
}

bool MapQuestObj::isPlay() const {
    // A hidden islet is never playable, whatever frame its button was left on.
    return visible() && _button->currentFrame() == 0;
}

}  // namespace tolka
