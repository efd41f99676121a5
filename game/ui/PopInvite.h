#pragma once

#include "game/ui/GamePop.h"

namespace rt {
class Button;
class Image;
class TextField;
}  // namespace rt

namespace tolka {

class Game;

// Invites friends through the phone's share sheet; it stays open after an invitation.
class PopInvite : public GamePop {
  public:
    explicit PopInvite(Game& game);

    // Builds on first use, shows and listens.
    void init(const std::any& data) override;
    using GamePop::init;
    void hide() override;

  private:
    void build();

    Game& _game;
    bool _built = false;
    rt::Image* _title = nullptr;
    rt::TextField* _text = nullptr;
    rt::Button* _invite = nullptr;
    rt::Button* _close = nullptr;
};

}  // namespace tolka
