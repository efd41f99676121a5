#pragma once

namespace tolka {

// The gold a game may spend on Undo and Pass: what the player held when the game was set up,
// less what has been spent since. Gold earned in the game is not available until it is saved.
class PlayPurse {
  public:
    static constexpr int ITEM_PRICE = 200;

    void reset(int backGold) {
        _backGold = backGold;
        _useGold = 0;
    }
    int available() const { return _backGold - _useGold; }
    bool canBuy() const { return available() >= ITEM_PRICE; }
    // Charges one in-play item; false (nothing charged) when the gold is short.
    bool buy() {
        if (!canBuy()) return false;
        _useGold += ITEM_PRICE;
        return true;
    }
    int used() const { return _useGold; }
    // The spent gold has been charged by a save.
    void settle() { _useGold = 0; }

  private:
    int _backGold = 0;
    int _useGold = 0;
};

}  // namespace tolka
