#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/screens/GameScreen.h"
#include "runtime/anim/Scheduler.h"

namespace rt {
class Button;
class Image;
class MovieClip;
class TextField;
}  // namespace rt

namespace tolka {

class Game;
class Main;
class PopEvtBanner;

// The title screen: the title sequence while the other screens are built, then the choice of the
// two modes.
class Intro : public GameScreen {
  public:
    // Seconds after the start of the title sequence at which the other screens are built.
    static constexpr double MAKE_SCREEN_DELAY = 2.2;

    explicit Intro(Game& game);

    void setMain(Main* main) { _main = main; }
    void initialize() override { initialize(false); }
    // Shows the screen and plays the title sequence; after a data reset the account restarts.
    void initialize(bool afterReset);
    void disposeTemporarily() override;
    // The player's data are loaded: offer the two modes.
    void initEvent();
    void setEvtBanner(const std::string& picture, const std::string& link, int seconds);

    rt::Button* survivalBtn() const { return _survivalBtn; }
    rt::Button* missionBtn() const { return _missionBtn; }
    rt::TextField* versionTxt() const { return _versionTxt; }

  private:
    // Steps of the title sequence, in seconds from its start.
    void playTitleSequence();
    void startShine();
    void endShine();
    void playStar(int index);
    void later(double seconds, std::function<void()> step);
    void chooseSurvival();
    void chooseMission();
    void stopListening();

    Game& _game;
    Main* _main = nullptr;
    rt::Image* _title = nullptr;
    rt::Image* _muni = nullptr;
    rt::Sprite* _shineHolder = nullptr;
    rt::MovieClip* _shine = nullptr;
    std::array<rt::MovieClip*, 4> _stars{};
    std::vector<rt::Scheduler::CallId> _calls;
    rt::Button* _survivalBtn = nullptr;
    rt::Button* _missionBtn = nullptr;
    rt::TextField* _versionTxt = nullptr;
    PopEvtBanner* _banner = nullptr;
};

}  // namespace tolka
