#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/anim/Clock.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Button;
class Image;
class TextField;
}  // namespace rt

namespace tolka {

// The desktop ad network's rewarded video: LENGTH seconds of a trailer for one of the studio's
// other games (fruits raining past the game's icon and title) over the whole stage, with a
// progress bar and the seconds left. The close control ("videoClose") ends it early.
class VideoAdPage : public rt::Sprite {
  public:
    static constexpr double LENGTH = 6;  // seconds

    // onEnd runs once, when the video has played to its end (true) or was closed (false).
    VideoAdPage(int game, std::function<void(bool shownToEnd)> onEnd);
    ~VideoAdPage() override;

    // Stops the video before its end.
    void close();
    // 0 at the start, 1 at the end.
    double progress() const;
    rt::Button* closeBtn() const { return _closeBtn; }

  private:
    void animate();
    void finish(bool shownToEnd);

    std::function<void(bool)> _onEnd;
    rt::Sprite* _scene = nullptr;
    rt::Image* _icon = nullptr;
    std::vector<rt::Image*> _fruits;
    rt::Image* _bar = nullptr;
    rt::TextField* _timeTxt = nullptr;
    rt::Button* _closeBtn = nullptr;
    rt::Millis _startedAt = 0;
    std::uint64_t _endCall = 0;
    bool _ended = false;
};

}  // namespace tolka
