/*
 * Shows a combo count that pops open, rises and ends itself after a fixed life. init() restarts
 * the motions and the background clip on the same object, which makes it reusable. At the end of
 * its life it hides first and then passes itself to the callback.
 */
#include "game/objects/ComboObj.h"

#include <algorithm>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/objects/PlayArt.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"

namespace tolka {

namespace {
constexpr rt::Millis OPEN_MS = 300;
constexpr rt::Millis LIFE_MS = 500;
constexpr float BG_FPS = 24;
// The popup rises off the merged fruit as it opens, so the fruit stays in sight.
constexpr float RISE = 40;
// Shown a quarter larger than laid out, so that the count reads at a glance.
constexpr float ENLARGE = 1.25f;
}  // namespace

ComboObj::ComboObj(std::function<void(ComboObj*)> onDone) : _onDone(std::move(onDone)) {
    setTouchable(false);
    setScale(ENLARGE);
    _bg = add<rt::MovieClip>(Main::runtime().scheduler(),
                             Assets::getAtlas().frames("comboBg"_game1), BG_FPS);
    _bg->setLoop(false);
    _bg->setPivot(_bg->width() / 2, _bg->height() / 2);
    _group = add<rt::Sprite>();
    auto* text = _group->add<rt::Image>(PlayArt::textTexture("comboTxt"_game1));
    text->setPosition(-text->width() / 2, -18);
    _digits.build(*_group, "numObjWS"_game1, 2);
    _life.setOnComplete([this] {
        // Hidden and stopped before the callback, so the owner may reuse it at once. A direct
        // destroy() does not call _onDone, so whoever ends a popup early must take it back as
        // well.
        destroy();
        _onDone(this);
    });
    setVisible(false);
}

void ComboObj::init(int count) {
    const int c = std::clamp(count, 0, MAX_SHOWN);
    if (c < 10) {
        _digits.show(0, c, -9);
        _digits.hide(1);
        _digits.hide(2);
    } else if (c < 100) {
        // Digits stand 14 apart from a start that centres the row: 47 puts 4 at -17 and 7 at -3.
        // Unused places are hidden because an earlier count may have shown them.
        _digits.show(0, c / 10, -17);
        _digits.show(1, c % 10, -3);
        _digits.hide(2);
    } else {
        _digits.show(0, c / 100, -23);
        _digits.show(1, c / 10 % 10, -9);
        _digits.show(2, c % 10, 5);
    }
    _open.start(_group, OPEN_MS, rt::Easing::easeOutBack)
        .fromTo(Motion::Prop::ALPHA, 0.5f, 1)
        .fromTo(Motion::Prop::SCALE, 0.5f, 1);
    // The rise starts from the current y, so the position must be set before each init(). From y
    // 300 it ends at 260, and a second init() without a new position would start there.
    _rise.start(this, OPEN_MS, rt::Easing::easeOut).fromTo(Motion::Prop::Y, y(), y() - RISE);
    _bg->stop();
    _bg->play();
    setVisible(true);
    _life.start(this, LIFE_MS);
}

void ComboObj::destroy() {
    _open.stop();
    _rise.stop();
    _life.stop();
    _bg->stop();
    setVisible(false);
}

}  // namespace tolka
