#pragma once

#include <memory>
#include <vector>

#include "rules/Strawberries.h"
#include "runtime/display/Sprite.h"
#include "runtime/textures/Texture.h"

namespace rt {
class Button;
class Image;
class TextField;
class Timer;
}  // namespace rt

namespace tolka {

class Game;
class NumObj;
class NumObjM;

// The bar across the top of the ranking screen and the map: the strawberry, gold and ruby pills
// that open their shops, the level in its star with the countdown to the next strawberry (MAX
// when full), the screen's title ribbon and the settings gear.
class TopInter : public rt::Sprite {
  public:
    explicit TopInter(Game& game);
    ~TopInter() override;

    // Builds the bar once (hidden) and listens to the player record's changes.
    void drawScreen();
    // Shows the bar, listens to its buttons and refreshes every number.
    void init();
    // Hides the bar, stops listening and stops the strawberry timer.
    void destroy();
    // Title 0 ranking, 1 map, 2 pre-game items, 3 character shop.
    void changeTitle(int title, bool animate = false);
    // Level, gold minus the offset (never below 0) and ruby.
    void update(int goldOffset = 0);
    // One refresh of the strawberry count and countdown.
    void berryTimerHandler();
    int getBerryNum() const { return _berryNum; }

    // The server clock now, in whole seconds.
    long long now() const;

    int title() const { return _title; }
    // Seconds until the regular strawberries are full, at the last refresh.
    int calcT() const { return _calcT; }
    rt::TextField* countdownTxt() const { return _countdown; }
    bool maxShown() const;
    bool timerRunning() const;

  private:
    void showFull(bool stopTimer);

    Game& _game;
    bool _drawn = false;
    int _title = 0;
    int _berryNum = rules::Strawberries::MAXIMUM;
    int _calcT = 0;
    std::unique_ptr<rt::Timer> _timer;
    ListenerId _recordListener = 0;  // on MyDataMgr::events()
    NumObjM* _level = nullptr;
    NumObj* _gold = nullptr;
    NumObj* _ruby = nullptr;
    NumObjM* _berry = nullptr;
    rt::TextField* _countdown = nullptr;
    rt::Image* _max = nullptr;
    rt::Image* _titleRibbon = nullptr;
    std::vector<rt::TexturePtr> _titleFrames;
    rt::Button* _buttons[4] = {};
};

}  // namespace tolka
