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
class Quad;
class TextField;
}  // namespace rt

namespace tolka {

class Game;
class Main;
class PopEvtBanner;

// The title screen: the title sequence while the other screens are built, the first-start form
// (terms and nickname), the login, then the choice of the two modes.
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
    // The version check passed: a first start shows the form, a known player logs in.
    void initLogin();
    // The first-start form: the terms check box with its two links, and start.
    void showFirstStartForm();
    // The server answered the account request with a state the game has no form for: say so
    // and offer the form again.
    void accountRefused();
    // The player's data are loaded: offer the two modes.
    void initEvent();
    void setEvtBanner(const std::string& picture, const std::string& link, int seconds);

    bool termsChecked() const;
    rt::Button* survivalBtn() const { return _survivalBtn; }
    rt::Button* missionBtn() const { return _missionBtn; }
    rt::Button* startBtn() const { return _startBtn; }
    rt::Button* moreGamesBtn() const { return _moreGamesBtn; }
    rt::MovieClip* checkBox() const { return _checkBox; }
    rt::Quad* termLink(int index) const { return _termLinks[index]; }
    rt::Image* termImg() const { return _termImg; }
    rt::TextField* versionTxt() const { return _versionTxt; }
    PopEvtBanner* banner() const { return _banner; }

  private:
    // Steps of the title sequence, in seconds from its start.
    void playTitleSequence();
    void startShine();
    void endShine();
    void playStar(int index);
    void later(double seconds, std::function<void()> step);
    void placeTerms();
    void showForm(bool shown);
    void pressStart();
    // The banner of the running event that began last, if one has a picture.
    void showEventBanner();
    void chooseSurvival();
    void chooseMission();
    void stopListening();

    Game& _game;
    Main* _main = nullptr;
    rt::Image* _title = nullptr;
    rt::Image* _muni = nullptr;
    rt::MovieClip* _shine = nullptr;
    std::array<rt::MovieClip*, 4> _stars{};
    std::vector<rt::Scheduler::CallId> _calls;
    rt::Button* _survivalBtn = nullptr;
    rt::Button* _missionBtn = nullptr;
    rt::Button* _startBtn = nullptr;
    rt::Button* _moreGamesBtn = nullptr;
    rt::MovieClip* _checkBox = nullptr;
    rt::Image* _termImg = nullptr;
    std::array<rt::Quad*, 2> _termLinks{};
    rt::TextField* _versionTxt = nullptr;
    PopEvtBanner* _banner = nullptr;
};

}  // namespace tolka
