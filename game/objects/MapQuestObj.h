#pragma once

#include <string>

#include "runtime/display/Sprite.h"

namespace rt {
class Image;
class MovieClip;
}  // namespace rt

namespace tolka {

// A quest islet beside a cleared stage of the map: type 0 the time quest (left), 1 the block
// quest (right). Its button shows frame 0 while the quest can be played, 1 once cleared.
class MapQuestObj : public rt::Sprite {
  public:
    static constexpr double POP_TIME = 0.3;

    explicit MapQuestObj(int type);

    // "new" pops the islet in, "quest" shows it playable, "clear" shows it cleared.
    void init(const std::string& state);
    // Stops the islet's clips.
    void destroy();
    // The bounce of a touch that begins on it.
    void spring();
    bool isPlay() const;
    int type() const { return _type; }
    rt::MovieClip* button() const { return _button; }
    rt::Image* islet() const { return _islet; }
    rt::MovieClip* wave() const { return _wave; }

  private:
    int _type;
    rt::MovieClip* _wave = nullptr;
    rt::Image* _islet = nullptr;
    rt::MovieClip* _button = nullptr;
};

}  // namespace tolka
