#pragma once

namespace tolka {

// Now and then after a result, the question whether the player would rate the game. Once the
// player agreed, the marker file keeps it from coming again.
class ReviewPrompt {
  public:
    static constexpr const char* MARKER_FILE = "com.zad.review";
    static constexpr int MIN_LEVEL = 3;
    static constexpr double CHANCE = 0.1;

    // Opens the prompt when it is due: a player of level 3 or more, a draw below 0.1 and no
    // marker yet. True when it opened.
    static bool offer(int level);
    // The prompt itself, in the game's language.
    static void open();
    // The answer "rate": the marker is written (a failure is ignored) and the store page opens.
    static void rate();
};

}  // namespace tolka
