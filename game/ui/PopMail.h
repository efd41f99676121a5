#pragma once

#include <vector>

#include "game/ui/GamePop.h"

namespace rt {
class Button;
class Image;
class TextField;
}  // namespace rt

namespace tolka {

class Game;
class MailObj;
class ScrollSprite;
struct MailData;

// The mailbox: the gifts the server holds for the player in a dragged list of 100 pooled rows;
// each is collected with its confirm button and leaves the list at once.
class PopMail : public GamePop {
  public:
    static constexpr int ROWS = 100;
    static constexpr float ROW_STEP = 70;
    // Strawberry gifts are taken only while the count stays within this.
    static constexpr int BERRY_LIMIT = 5;

    explicit PopMail(Game& game);

    // Builds on first use, shows, fills the rows and resets the list; OK answers.
    void init(const std::any& data) override;
    using GamePop::init;
    // Releases the list; OK stops answering.
    void hide() override;
    // Clears every row and hides.
    void destroy() override;

    // The current strawberry count.
    int getBerryNum() const;
    // A row's confirm: strawberries within the limit, the invitation rewards; nothing else.
    void confirm(const MailData& mail);
    // Collects a gift: the request, and the mail leaves the list before the answer.
    void getMail(const MailData& mail);

    MailObj* row(int index) const { return _rows[index]; }
    ScrollSprite* list() const { return _list; }

  private:
    void build();
    void fill();

    Game& _game;
    bool _built = false;
    rt::Image* _title = nullptr;
    rt::TextField* _note = nullptr;
    rt::TextField* _empty = nullptr;
    ScrollSprite* _list = nullptr;
    std::vector<MailObj*> _rows;
    rt::Button* _ok = nullptr;
};

}  // namespace tolka
