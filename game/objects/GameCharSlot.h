#pragma once

#include "runtime/display/Sprite.h"

namespace rt {
class MovieClip;
}

namespace tolka {

struct CharData;

// The picture of an equipped character on the play screen: its normal and fever faces and its
// grade ring, standing on its bottom centre.
class GameCharSlot : public rt::Sprite {
  public:
    static constexpr int FACE_NORMAL = 0;
    static constexpr int FACE_FEVER = 1;

    GameCharSlot();

    void init(const CharData& data);
    void setFace(int face);

    rt::MovieClip* normalFace() const { return _normal; }
    rt::MovieClip* feverFace() const { return _fever; }
    rt::MovieClip* ring() const { return _ring; }

    const char* typeName() const override { return "GameCharSlot"; }

  private:
    rt::MovieClip* _normal = nullptr;
    rt::MovieClip* _fever = nullptr;
    rt::MovieClip* _ring = nullptr;
};

}  // namespace tolka
