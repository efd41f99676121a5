/*
 * Lends popups from a pool per kind and remembers which one is open at each cell. A show call
 * replaces the cell's popup, places it and starts it; the popup later calls the hide function
 * bound to it in make, which clears its cell and refills the pool.
 */
#include "game/objects/PopupLayer.h"

#include "game/objects/ComboObj.h"
#include "game/objects/PlusTimeObj.h"

namespace tolka {

namespace {
constexpr float POPUP_DY = 25;
}

template <class T>
T* PopupLayer::make(void (PopupLayer::*giveBack)(T*)) {
    return add<T>([this, giveBack](T* popup) { (this->*giveBack)(popup); });
}

template <class T>
T* PopupLayer::take(std::vector<T*>& pool, void (PopupLayer::*giveBack)(T*)) {
    if (pool.empty()) return make(giveBack);
    T* popup = pool.back();
    pool.pop_back();
    return popup;
}

template <class T>
T* PopupLayer::replace(ByCell<T>& open, Cell cell, std::vector<T*>& pool,
                       void (PopupLayer::*giveBack)(T*)) {
    // A popup for an invalid cell is not recorded, so nothing replaces it early.
    if (!cell.valid()) return take(pool, giveBack);
    // Row by row: with a SIZE of 4, row 2 and column 1 would give slot 9.
    T*& slot = open[cell.row * PlayConst::SIZE + cell.col];
    // Giving back empties the slot and puts the popup last in the pool, so take hands out that
    // same one again.
    if (slot) (this->*giveBack)(slot);
    slot = take(pool, giveBack);
    return slot;
}

template <class T>
void PopupLayer::forget(ByCell<T>& open, T* popup) {
    for (T*& slot : open) {
        if (slot == popup) slot = nullptr;
    }
}

PopupLayer::PopupLayer() {
    setTouchable(false);
    for (int i = 0; i < TIME_POOL; ++i) _timePool.push_back(make(&PopupLayer::hideIncTime));
    for (int i = 0; i < COMBO_POOL; ++i) _comboPool.push_back(make(&PopupLayer::hideCombo));
}

void PopupLayer::showTime(int creditMs, Cell cell) {
    PlusTimeObj* popup = replace(_timeAt, cell, _timePool, &PopupLayer::hideIncTime);
    popup->setPosition(PlayConst::cellX(cell.col), PlayConst::cellY(cell.row) + POPUP_DY);
    popup->init(creditMs);
}

void PopupLayer::showCombo(int count, Cell cell) {
    ComboObj* popup = replace(_comboAt, cell, _comboPool, &PopupLayer::hideCombo);
    popup->setPosition(PlayConst::cellX(cell.col), PlayConst::cellY(cell.row) - POPUP_DY);
    popup->init(count);
}

void PopupLayer::hideIncTime(PlusTimeObj* popup) {
    forget(_timeAt, popup);
    // A popup replaced early is still running, and its timer must not give it back a second time.
    // Call this once per showing, or the pool would hold the popup twice.
    popup->destroy();
    _timePool.push_back(popup);
}

void PopupLayer::hideCombo(ComboObj* popup) {
    forget(_comboAt, popup);
    popup->destroy();
    _comboPool.push_back(popup);
}

}  // namespace tolka
