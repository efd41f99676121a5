/*
 * Builds a cell from background, picture, price and cover, then fills in the picture and price
 * from the popup, which is held by reference and must outlive the cell. init() can run again at
 * any time; it leaves the dark and active states as they were.
 */
#include "game/objects/ItemObj.h"

#include <algorithm>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/objects/NumObj.h"
#include "game/ui/PopReady.h"
#include "runtime/display/MovieClip.h"

namespace tolka {

namespace {

constexpr int PRICE_DIGITS = 4;
constexpr int PRICE_STYLE = 3;
constexpr float PRICE_Y = 80;
// A cell the item cannot be bought in keeps its picture readable under the cover.
constexpr float COVER_ALPHA = 0.72f;

}  // namespace

ItemObj::ItemObj(const PopReady& popReady, int item) : _popReady(popReady), _idx(item) {
    setName("itemObj" + std::to_string(item));
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    _bg = add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("itemBg"_game2), 1);
    _picture = add<rt::Image>(atlas.texture("itemImg0000"_game2));
    _picture->setPivot(_picture->width() / 2, 0);
    _picture->setPosition(WIDTH / 2, 6);
    _price = add<NumObj>(PRICE_DIGITS, PRICE_STYLE, false);
    _price->setY(PRICE_Y);
    _cover = add<rt::Image>(atlas.texture("itemBg0003"_game2));
    _cover->setAlpha(COVER_ALPHA);
    _cover->setVisible(false);
    init();
}

void ItemObj::init() {
    _picture->setTexture(
        Assets::getAtlas2().frames("itemImg"_game2).at(_popReady.getItemImgIdx(_idx)));
    const int price = _popReady.getItemPrice(_idx);
    _price->setNum(price);
    // Centred on the digits shown: a four-digit price sits half a digit further right.
    int shown = 1;
    // Counts decimal digits by repeated division: 500 goes 500, 50, 5 and gives 3, while 0 still
    // counts as one digit.
    for (int p = price; p >= 10; p /= 10) ++shown;
    const float left = _price->digitClip(std::min(shown, PRICE_DIGITS) - 1)->x();
    // The visible number spans from the x of its highest digit to fullWidth(), and the midpoint of
    // that span is put on the cell's centre. With left 20 and a full width of 80 the midpoint is
    // 50, so x becomes 0.
    _price->setX(WIDTH / 2 - (left + _price->fullWidth()) / 2);
}

void ItemObj::setDark(bool flag) {
    _dark = flag;
    _cover->setVisible(flag);
}

void ItemObj::setActive(bool flag) {
    _active = flag;
    _bg->setCurrentFrame(flag ? 1 : 0);
    _price->setVisible(!flag);
}

}  // namespace tolka
