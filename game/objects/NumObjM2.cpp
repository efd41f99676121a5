/*
 * Centres a right-aligned NumObj by moving it left as a whole, by an amount that depends on the
 * digits in use. init must measure the inner width before setNum can place anything.
 */
#include "game/objects/NumObjM2.h"

#include "game/objects/NumObj.h"

namespace tolka {

NumObjM2::NumObjM2(int digitCount, int style, bool showLeadingZeros, float smallScale)
    : _smallScale(smallScale) {
    setName("NumObjM2");
    _inner = add<NumObj>(digitCount, style, showLeadingZeros);
    init();
}

void NumObjM2::init() {
    _inner->setScale(1);
    _inner->setNum(0);
    _innerWidth = _inner->fullWidth();
    setNum(0);
}

void NumObjM2::setNum(double value) {
    _inner->setNum(value);
    _num = _inner->num();
    const float bigW = _innerWidth;
    const float w = bigW / static_cast<float>(_inner->digitCount());
    const float s = _smallScale;
    if (_num < 10) {
        _inner->setScale(1);
        // With three positions and a width of 60, w is 20 and x is -50, so the units span -10 to
        // 10.
        _inner->setPosition(-bigW + 0.5f * w, 0);
    } else if (_num < 100) {
        _inner->setScale(1);
        _inner->setPosition(-bigW + w, 0);
    } else {
        // Half the digit count: 1.5 for three digits, 2 for four or more.
        const float shift = _num < 1000 ? 1.5f : 2;
        _inner->setScale(s);
        _inner->setPosition(-bigW * s + shift * w * s, s < 1 ? 3 : 0);
    }
}

}  // namespace tolka
