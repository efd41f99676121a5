#pragma once

#include <array>
#include <functional>
#include <string>

#include "game/objects/ChargeObj.h"
#include "game/ui/GamePop.h"

namespace rt {
class Button;
class Image;
class MovieClip;
class TextField;
}  // namespace rt

namespace tolka {

class Game;

// The charge popup: rubies exchanged for gold in six packages on its gold tab; on its free tab
// two banners open the offerwalls where rubies are earned. Closing asks the server for the ruby
// count, so rubies earned outside show at once.
class PopCharge : public GamePop {
  public:
    static constexpr int TAB_GOLD = 0;
    static constexpr int TAB_FREE = 1;
    // The buy side of a row: stage x beyond this.
    static constexpr float BUY_FROM_X = 276;

    // Rubies paid, bonus shown, gold received; the row number 1..6 names it to the server.
    static constexpr ChargeObj::Packages PACKAGES = {{
        {10, 0, 5000},
        {30, 0, 15000},
        {50, 5, 26300},
        {100, 10, 55000},
        {300, 15, 172500},
        {500, 20, 300000},
    }};

    // The offerwalls behind the free tab's banners (0 the first, 1 the second); the ads service
    // sets it when it starts. Without one a banner does nothing.
    using OfferwallOpener = std::function<void(int)>;

    explicit PopCharge(Game& game);

    // Opens on the gold tab for "gold", on the free tab for any other name ("ruby", "free").
    void init(const std::any& data) override;
    using GamePop::init;
    // Stops listening and asks for the ruby count.
    void hide() override;
    // Hides and stops the star.
    void destroy() override;

    void showTab(int tab);
    // Row 1..6 of the gold tab: the exchange, or "link_rubycharge" when rubies are short.
    void buyPackage(int row);
    void openOfferwall(int banner);

    void setOfferwallOpener(OfferwallOpener opener) { _offerwalls = std::move(opener); }

    int tab() const { return _tab; }
    ChargeObj* row(int index) const { return _rows[index]; }

  private:
    void build();
    void listen(bool on);

    Game& _game;
    bool _built = false;
    bool _listening = false;
    int _tab = TAB_GOLD;
    OfferwallOpener _offerwalls;
    rt::MovieClip* _goldTab = nullptr;
    rt::MovieClip* _freeTab = nullptr;
    rt::MovieClip* _star = nullptr;
    ChargeObj::Rows _rows{};
    std::array<rt::Image*, 2> _banners{};
    rt::TextField* _freeNote = nullptr;
    rt::Button* _close = nullptr;
    std::array<ListenerId, 4> _touchListeners{};
};

}  // namespace tolka
