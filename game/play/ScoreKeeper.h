#pragma once

namespace tolka {

// Score, gold and experience earned in one game.
class ScoreKeeper {
  public:
    void reset();
    // Score of a merged pair or a removed fruit: during fever multiplied and rounded up.
    int addPairScore(int pair, bool fever, double feverMul);
    // Gold and experience of a merged pair (removed fruits earn none).
    void creditPair(int pair);
    // Bonuses of special fruits (never multiplied).
    void addScore(int points) { _score += points; }
    void addGold(int gold) { _gold += gold; }

    int score() const { return _score; }
    int gold() const { return _gold; }
    int exp() const { return _exp; }
    int maxMis() const { return _maxMis; }

  private:
    int _score = 0;
    int _gold = 0;
    int _exp = 0;
    int _maxMis = 0;  // highest pair level merged in this game
};

}  // namespace tolka
