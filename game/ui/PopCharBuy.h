#pragma once

#include <array>

#include "game/ui/GamePop.h"

namespace rt {
class MovieClip;
}

namespace tolka {

class Game;

// The box that covers the wait for a draw's answer: it shakes in a loop until the server's
// success has arrived, then opens at the end of the loop with a flash and a back light, and
// hands over to the shop's result. A refused or failed draw closes it (abort).
class PopCharBuy : public GamePop {
  public:
    static constexpr float FPS = 24;
    static constexpr float FLASH = 1.2f;

    explicit PopCharBuy(Game& game);

    // Opens for draw type 0 (gold) or 1 (ruby): the waiting box loops.
    void init(const std::any& data) override;
    using GamePop::init;
    void hide() override {}
    // Stops every clip, removes the flash and hides.
    void destroy() override;
    // The server granted the draw; the box opens at the end of its waiting loop.
    void afterBuyAni() { _granted = true; }
    // The draw was refused or its request failed: the box goes away without opening, the dim
    // layer and the music come back.
    void abort();

    int type() const { return _type; }
    bool granted() const { return _granted; }
    bool opening() const { return _opening; }

  private:
    void onLoopEnd();
    void onOpened();
    void stopAll();

    Game& _game;
    int _type = 0;
    bool _granted = false;
    bool _opening = false;
    rt::Sprite* _panel = nullptr;
    rt::MovieClip* _backLight = nullptr;
    std::array<rt::MovieClip*, 2> _waiting{};
    std::array<rt::MovieClip*, 2> _open{};
    rt::MovieClip* _star = nullptr;
};

}  // namespace tolka
