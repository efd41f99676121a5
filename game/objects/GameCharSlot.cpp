/*
 * Stacks a grade ring and two faces of the same character in one sprite that ignores touches.
 * init() picks the frames from the character's data, and setFace() then swaps faces by visibility
 * alone.
 */
#include "game/objects/GameCharSlot.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/manager/CharData.h"
#include "runtime/display/MovieClip.h"

namespace tolka {

GameCharSlot::GameCharSlot() {
    setTouchable(false);
    _ring = add<rt::MovieClip>(Main::runtime().scheduler(),
                               Assets::getAtlas().frames("charRound"_game1));
    _normal = add<rt::MovieClip>(Main::runtime().scheduler(),
                                 Assets::getAtlas().frames("charImgD"_game1));
    _fever = add<rt::MovieClip>(Main::runtime().scheduler(),
                                Assets::getAtlas().frames("charImgG"_game1));
    // Every part stands on the slot's bottom centre.
    for (rt::MovieClip* clip : {_ring, _normal, _fever}) {
        // The pivot is taken from each clip's own size, so pictures of different sizes still share
        // one foot point.
        clip->setPivot(clip->width() / 2, clip->height());
    }
}

void GameCharSlot::init(const CharData& data) {
    _normal->setCurrentFrame(data.charKind);
    _fever->setCurrentFrame(data.charKind);
    _ring->setCurrentFrame(data.grade);
    setFace(FACE_NORMAL);
}

void GameCharSlot::setFace(int face) {
    _normal->setVisible(face == FACE_NORMAL);
    // A value that is neither constant hides both faces and leaves just the ring.
    _fever->setVisible(face == FACE_FEVER);
}

}  // namespace tolka
