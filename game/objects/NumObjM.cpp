/*
 * Shows a number on three fixed clips, placed from a table by how many digits it has. setNum
 * clamps the value, picks the table row and fills the clips from the left, hiding those left over.
 */
#include "game/objects/NumObjM.h"

#include <algorithm>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "runtime/display/MovieClip.h"

namespace tolka {

namespace {

struct Placement {
    int shown;
    float x[3];
    float y;
    float scale;
};

// By the number of digits: one, two, three (smaller, a little lower).
constexpr Placement PLACEMENTS[3] = {
    {1, {-12, 0, 0}, 0, 1},
    {2, {-19, -3, 0}, 0, 1},
    {3, {-18, -7, 4}, 2, 0.7f},
};

}  // namespace

NumObjM::NumObjM(int style) {
    setName("NumObjM");
    const auto frames = Assets::getAtlas2().frames(style == 1 ? "numObjTB"_game2 : "numObjY"_game2);
    for (auto& clip : _digits) clip = add<rt::MovieClip>(Main::runtime().scheduler(), frames);
    setNum(0);
}

void NumObjM::setNum(double value) {
    const int v = value <= 0 ? 0 : static_cast<int>(std::min<double>(value, MAX_VALUE));
    _num = v;
    // 250 takes the third row and a divisor of 100, which gives the frames 2, 5 and 0; 42 takes
    // the second and starts at 10.
    const Placement& place = PLACEMENTS[v >= 100 ? 2 : v >= 10 ? 1 : 0];
    // Digits from the highest shown one down to the units.
    int divisor = place.shown == 3 ? 100 : place.shown == 2 ? 10 : 1;
    for (int i = 0; i < 3; ++i) {
        rt::MovieClip* clip = _digits[i];
        clip->setVisible(i < place.shown);
        // After the units the divisor is 0, so this exit also keeps the line below from dividing
        // by zero.
        if (i >= place.shown) continue;
        clip->setCurrentFrame(v / divisor % 10);
        clip->setPosition(place.x[i], place.y);
        clip->setScale(place.scale);
        divisor /= 10;
    }
}

}  // namespace tolka
