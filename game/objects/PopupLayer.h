#pragma once

#include <array>
#include <vector>

#include "game/play/Cell.h"
#include "runtime/display/Sprite.h"

namespace tolka {

class ComboObj;
class PlusTimeObj;

// The time and combo popups over the board, each kind pooled: made when the screen is drawn,
// more only when a pool runs dry, and each popup hands itself back 0.5 s after it opens. A cell
// shows one popup of a kind: a new one takes the place of the one still open there.
class PopupLayer : public rt::Sprite {
  public:
    static constexpr int TIME_POOL = 9;
    static constexpr int COMBO_POOL = 8;

    PopupLayer();

    // A time credit of ms just below a cell's centre.
    void showTime(int creditMs, Cell cell);
    // A combo count just above a cell's centre.
    void showCombo(int count, Cell cell);
    // Take a popup back into its pool after hiding it.
    void hideIncTime(PlusTimeObj* popup);
    void hideCombo(ComboObj* popup);

    int freeTimePopups() const { return static_cast<int>(_timePool.size()); }
    int freeComboPopups() const { return static_cast<int>(_comboPool.size()); }

  private:
    template <class T>
    T* make(void (PopupLayer::*giveBack)(T*));
    template <class T>
    T* take(std::vector<T*>& pool, void (PopupLayer::*giveBack)(T*));
    template <class T>
    using ByCell = std::array<T*, PlayConst::SIZE * PlayConst::SIZE>;
    // The popup open at a cell, after giving back the one that was open there.
    template <class T>
    T* replace(ByCell<T>& open, Cell cell, std::vector<T*>& pool,
               void (PopupLayer::*giveBack)(T*));
    template <class T>
    static void forget(ByCell<T>& open, T* popup);

    std::vector<PlusTimeObj*> _timePool;
    std::vector<ComboObj*> _comboPool;
    ByCell<PlusTimeObj> _timeAt{};
    ByCell<ComboObj> _comboAt{};
};

}  // namespace tolka
