/*
 * Builds a shop cell from layered clips and fills them from the entry that CharMgr holds at the
 * cell's position. The constructor only lays out the parts; init() picks the frames and adds the
 * touch listener, and destroy() removes that listener but keeps the parts, so init() can follow
 * again. A tap passes the entry itself to the callback.
 */
#include "game/objects/CharShopObj.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/manager/CharMgr.h"
#include "runtime/display/MovieClip.h"
#include "runtime/input/TouchEvent.h"

namespace tolka {

namespace {

rt::MovieClip* addPart(rt::Sprite& cell, std::vector<rt::TexturePtr> frames, float x, float y) {
    auto* part = cell.add<rt::MovieClip>(Main::runtime().scheduler(), std::move(frames));
    part->setPosition(x, y);
    part->setTouchable(false);
    return part;
}

}  // namespace

CharShopObj::CharShopObj(int position, std::function<void(CharData&)> onTap)
    : _position(position), _onTap(std::move(onTap)) {
    setName("CharShopObj" + std::to_string(position));
    rt::TextureLibrary& atlas = Assets::getCharAtlas();
    _ring = addPart(*this, gradeFrames("charRound"_char_prefix), 0, 0);
    // addPart() turns touches off for each part; the ring turns them on again so that the cell has
    // something to hit.
    _ring->setTouchable(true);
    _on = addPart(*this, atlas.frames("charOnImg"_char), 4, 4);
    _off = addPart(*this, atlas.frames("charOffImg"_char), 4, 4);
    _badge = addPart(*this, gradeFrames("classImg"_char_prefix), 22, -6);
    _badge->setScale(0.8f);
    _lvBg = addPart(*this, gradeFrames("lvBg"_char_prefix), 14, 70);
    _lvBg->setScale(0.85f);
    _level = addPart(*this, Assets::getAtlas2().frames("numObjW"_game2), 58, 68);
    _level->setScale(0.9f);
}

std::vector<rt::TexturePtr> CharShopObj::gradeFrames(const std::string& base) {
    rt::TextureLibrary& atlas = Assets::getCharAtlas();
    std::vector<rt::TexturePtr> frames;
    for (int grade = 0; grade < 3; ++grade) {
        // The grade digit comes before the frame number, so base "lvBg" and grade 1 ask for
        // "lvBg10000". Frame index equals grade, which lets init() use data.grade directly.
        frames.push_back(atlas.texture(base + std::to_string(grade) + "0000"));
    }
    return frames;
}

bool CharShopObj::isTap(float x, float endX) {
    // Only the horizontal distance counts: from x 100, ending at 104 is a tap and ending at 105 is
    // a drag.
    return std::fabs(endX - x) < TAP_SLOP;
}

CharData& CharShopObj::entry() const {
    return CharMgr::getInstance().getDataOrder(_position);
}

void CharShopObj::init() {
    const CharData& data = entry();
    const bool owned = data.myLv > 0;
    _ring->setCurrentFrame(data.grade);
    _badge->setCurrentFrame(data.grade);
    _lvBg->setCurrentFrame(data.grade);
    _on->setCurrentFrame(data.charKind);
    _off->setCurrentFrame(data.charKind);
    _on->setVisible(owned);
    _off->setVisible(!owned);
    _level->setCurrentFrame(owned ? data.myLv : 0);
    // init() may run again to refresh the look; the check keeps a second listener from reporting
    // each tap twice.
    if (!_touchListener) {
        _touchListener = on<rt::TouchEvent>(rt::TouchEvent::TOUCH,
                                            [this](rt::TouchEvent& event) { onTouch(event); });
    }
}

void CharShopObj::destroy() {
    if (_touchListener) removeEventListener(_touchListener);
    _touchListener = 0;
}

void CharShopObj::onTouch(rt::TouchEvent& event) {
    const rt::Touch* ended = event.getTouch(this, rt::TouchPhase::Ended);
    if (!ended || !isTap(ended->startX, ended->globalX)) return;
    // The entry is looked up at the moment of the tap, so the callback gets whatever stands at
    // this position then.
    if (_onTap) _onTap(entry());
}

}  // namespace tolka
