/*
 * Builds a row of digit clips from a style's frames and sets each clip to its decimal digit. The
 * style table gives the sequence, the atlas and the overlap, and the constructor turns the overlap
 * into the step between positions. setNum then changes only frames and visibility, so the layout
 * stays fixed and both widths follow from the same step.
 */
#include "game/objects/NumObj.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "runtime/display/MovieClip.h"

namespace tolka {

namespace {

enum class DigitAtlas { Game1, Game2, Map };

struct DigitStyle {
    const char* sequence;
    DigitAtlas atlas;
    float overlap;
};

constexpr std::array<DigitStyle, NumObj::STYLE_COUNT> STYLES = {{
    {"numObjW"_game2, DigitAtlas::Game2, 5},
    {"numObjWS"_game2, DigitAtlas::Game2, 4},
    {"numObjY"_game2, DigitAtlas::Game2, 5},
    {"numObjT"_game2, DigitAtlas::Game2, 4},
    {"numObjYB"_game1, DigitAtlas::Game1, 4.5f},
    {"numObjT"_game1, DigitAtlas::Game1, 0},
    {"numObjYB"_game2, DigitAtlas::Game2, 4.5f},
    {"numObjTB"_game2, DigitAtlas::Game2, 0},
    {"numObjWS"_map, DigitAtlas::Map, 4},
    {"numObjYS"_game2, DigitAtlas::Game2, 4},
}};

const DigitStyle& styleOf(int style) {
    // A style outside the table takes the nearest end: -1 gives style 0 and 12 gives style 9.
    return STYLES[std::clamp(style, 0, NumObj::STYLE_COUNT - 1)];
}

rt::TextureLibrary& atlasOf(DigitAtlas atlas) {
    switch (atlas) {
        case DigitAtlas::Game1:
            return Assets::getAtlas();
        case DigitAtlas::Map:
            return Assets::getMapAtlas();
        default:
            return Assets::getAtlas2();
    }
}

}  // namespace

float NumObj::overlapOf(int style) {
    return styleOf(style).overlap;
}

NumObj::NumObj(int digitCount, int style, bool showLeadingZeros)
    : _showLeadingZeros(showLeadingZeros) {
    setName("NumObj");
    const DigitStyle& s = styleOf(style);
    const auto frames = atlasOf(s.atlas).frames(s.sequence);
    const int count = std::max(digitCount, 1);
    _overlap = s.overlap;
    for (int p = 0; p < count; ++p) {
        auto* clip = add<rt::MovieClip>(Main::runtime().scheduler(), frames);
        _digitWidth = clip->width();
        // Position 0 is the rightmost. Three digits 20 wide with an overlap of 5 stand at 30, 15
        // and 0, which makes the full width 50.
        clip->setX((_digitWidth - _overlap) * static_cast<float>(count - 1 - p));
        _digits.push_back(clip);
    }
    setNum(0);
}

float NumObj::fullWidth() const {
    return (_digitWidth - _overlap) * static_cast<float>(digitCount() - 1) + _digitWidth;
}

float NumObj::shownWidth() const {
    // The units always count, so the width is never less than one digit.
    int shown = 1;
    for (int p = 1; p < digitCount(); ++p)
        if (_digits[p]->visible()) shown = p + 1;
    return (_digitWidth - _overlap) * static_cast<float>(shown - 1) + _digitWidth;
}

void NumObj::setNum(double value) {
    // Capped before the cast, as a double beyond the int range has no defined conversion.
    const int v = value <= 0 ? 0 : static_cast<int>(std::min(value, 2147483647.0));
    _num = v;
    long long power = 1;
    for (int p = 0; p < digitCount(); ++p) {
        rt::MovieClip* clip = _digits[p];
        clip->setCurrentFrame(static_cast<int>(v / power % 10));
        // 42 on three positions shows 2, then 4; the hundreds fail 42 >= 100 and hide unless
        // leading zeros are wanted.
        clip->setVisible(_showLeadingZeros || p == 0 || v >= power);
        power *= 10;
    }
}

}  // namespace tolka
