#pragma once

#include "runtime/display/Sprite.h"
#include "runtime/render/Rect.h"

namespace rt {
class Image;
class MovieClip;
class Quad;
}  // namespace rt

namespace tolka {

class InMap;
class MapQuestObj;

// One stage island of the map, standing on its bottom centre: the body, its wave ring, the
// stage number, the badge with the stage's mission picture, the lock, and the two quest islets
// that a cleared stage offers.
class MapObj : public rt::Sprite {
  public:
    static constexpr double UNLOCK_TIME = 1.1;
    static constexpr int LOCK_OPEN_FRAME = 32;
    static constexpr float CLIP_FPS = 30;

    MapObj(InMap& map, int stage);

    // Shows the stage as the record has it now (open, current, cleared, locked), with the
    // unlock and the quest pop-in when they are due.
    void init();
    // Stops every clip.
    void destroy();
    // A touch began at a stage point: true when it fell on the island or a playable part of it.
    bool chkClickStart(rt::Point point);
    // The touch ended at a stage point without dragging: start what lies there.
    void chkClickEnd(rt::Point point);

    int stage() const { return _stage; }
    bool open() const;
    rt::MovieClip* body() const { return _body; }
    rt::MovieClip* lock() const { return _lock; }
    rt::Sprite* badge() const { return _badge; }
    rt::Image* misImg() const { return _misImg; }
    rt::Image* stageNum() const { return _stageNum; }
    rt::Quad* touchArea() const { return _touch; }
    MapQuestObj* quest(int type) const { return type == 0 ? _questLeft : _questRight; }

  private:
    bool inside(const rt::DisplayObject* piece, rt::Point point) const;
    void showCurrentLook(bool current);
    void unlock();
    void popQuests();
    void chooseGame(int mode);

    InMap& _map;
    int _stage;
    rt::MovieClip* _ring = nullptr;
    rt::Image* _questBg = nullptr;
    rt::MovieClip* _body = nullptr;
    rt::MovieClip* _water = nullptr;
    rt::Image* _stageNum = nullptr;
    rt::Sprite* _badge = nullptr;
    rt::MovieClip* _badgeFront = nullptr;
    rt::Image* _misImg = nullptr;
    rt::MovieClip* _lock = nullptr;
    rt::Quad* _touch = nullptr;
    MapQuestObj* _questLeft = nullptr;
    MapQuestObj* _questRight = nullptr;
    float _misImgY = 0;
};

}  // namespace tolka
