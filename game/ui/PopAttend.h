#pragma once

#include <array>

#include "game/ui/GamePop.h"

namespace rt {
class Button;
class Image;
class TextField;
}  // namespace rt

namespace tolka {

class Game;

// The daily attendance card: ten stamps in rows of four; the stamps of earlier days show at once
// and today's grows in after a second, which is also when OK starts to answer.
class PopAttend : public GamePop {
  public:
    static constexpr int STAMPS = 10;
    static constexpr double STAMP_DELAY = 1;
    static constexpr double STAMP_TIME = 1;
    static constexpr float STAMP_START_SCALE = 2.5f;

    explicit PopAttend(Game& game);

    // Built in the staged start-up, hidden; reports to Game when done.
    void drawScreen() override;
    // Shows the card for the attendance count and clears the count, so it shows once a run.
    void init(const std::any& data) override;
    using GamePop::init;
    // OK stops answering.
    void hide() override;

    // OK: closes and lets the lobby show what waits after the card (the notices).
    void pressOk();

    bool okActive() const { return _okActive; }
    rt::Image* stamp(int index) const { return _stamps[index]; }

  private:
    void activateOk();

    Game& _game;
    bool _drawn = false;
    bool _okActive = false;
    unsigned _serial = 0;
    rt::TextField* _title = nullptr;
    rt::TextField* _note = nullptr;
    std::array<rt::Image*, STAMPS> _cells{};
    std::array<rt::Image*, STAMPS> _stamps{};
    rt::Button* _ok = nullptr;
};

}  // namespace tolka
