/*
 * Plays the box animation that bridges the wait for a draw's answer. init starts the looping box
 * of the draw type, and afterBuyAni merely sets a flag. The end of each loop looks at that flag
 * and, once it is set, swaps the loop for the opening clip, whose own end closes the popup and
 * shows the character. abort leaves early, but only until the opening has begun.
 */
#include "game/ui/PopCharBuy.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/manager/CharMgr.h"
#include "game/manager/SoundMgr.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"

namespace tolka {

namespace {

// This table, the next two and the clip arrays are indexed by draw type, so gold must stay first
// and ruby second in all of them.
constexpr const char* WAITING[] = {"makeAniAG"_char, "makeAniAR"_char};
constexpr const char* OPENING[] = {"makeAniBG"_char, "makeAniBR"_char};
constexpr int OPEN_SOUND[] = {15, 16};

rt::MovieClip* addClip(rt::Sprite& parent, const std::string& base, bool loop) {
    auto* clip = parent.add<rt::MovieClip>(Main::runtime().scheduler(),
                                           Assets::getCharAtlas().frames(base), PopCharBuy::FPS);
    clip->setName(base);
    clip->setLoop(loop);
    clip->setPosition(-clip->width() / 2, -clip->height() / 2);
    clip->setVisible(false);
    return clip;
}

}  // namespace

PopCharBuy::PopCharBuy(Game& game) : _game(game) {
    setName("PopCharBuy");
    _panel = add<rt::Sprite>();
    auto* bg = _panel->add<rt::Image>(Assets::getCharAtlas().texture("charBuyBg0000"_char));
    bg->setPosition(-bg->width() / 2, -bg->height() / 2);
    _backLight = addClip(*_panel, "backLightAni"_char, true);
    for (int type = 0; type < 2; ++type) {
        _waiting[type] = addClip(*_panel, WAITING[type], true);
        // Relies on a looping clip sending COMPLETE after every round, not just once.
        _waiting[type]->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) { onLoopEnd(); });
        _open[type] = addClip(*_panel, OPENING[type], false);
        _open[type]->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) { onOpened(); });
    }
    _star = addClip(*_panel, "starAni"_char, true);
    _star->setPosition(40, -130);
}

void PopCharBuy::init(const std::any& data) {
    // The pointer form of any_cast gives null for an empty or differently typed datum, so init()
    // without one opens as type 0.
    const int* type = std::any_cast<int>(&data);
    _type = type && *type == 1 ? 1 : 0;
    _granted = false;
    _opening = false;
    // Clears what an earlier showing may have left, including the box of the other type.
    stopAll();
    _waiting[_type]->setVisible(true);
    _waiting[_type]->play();
    _star->setVisible(true);
    _star->play();
    setVisible(true);
}

void PopCharBuy::onLoopEnd() {
    // A grant that arrives in mid-loop waits here for the loop's end, so the box never jumps from
    // a shake into the opening.
    if (!_granted || _opening || !visible()) return;
    _opening = true;
    _waiting[_type]->stop();
    _waiting[_type]->setVisible(false);
    _open[_type]->setVisible(true);
    _open[_type]->play();
    SoundMgr::getInstance().playSound(OPEN_SOUND[_type]);
    rt::Scheduler& scheduler = Main::runtime().scheduler();
    // FLASH serves as both the length, 1.2 seconds, and the brightness reached.
    scheduler.tween(_panel, rt::seconds(FLASH), rt::Easing::easeInCirc)->brightness(FLASH);
    _backLight->setAlpha(0);
    _backLight->setVisible(true);
    _backLight->play();
    scheduler.tween(_backLight, rt::seconds(0.5))->fadeTo(1);
}

void PopCharBuy::onOpened() {
    if (!_opening) return;
    // hide does nothing in this class, so destroy has to follow to stop the clips and make the
    // popup invisible.
    _game.hidePop("charbuy");
    destroy();
    CharMgr::getInstance().showBuyCharDesc();
}

void PopCharBuy::abort() {
    // Once the box is opening, onOpened does the closing, and an abort must not cut in.
    if (!visible() || _opening) return;
    _game.hidePop("charbuy");
    destroy();
    SoundMgr::getInstance().fadeIn();
}

void PopCharBuy::stopAll() {
    rt::Scheduler& scheduler = Main::runtime().scheduler();
    // The tweens go first, since a running flash would brighten the panel again after the reset.
    scheduler.removeTweens(_panel);
    scheduler.removeTweens(_backLight);
    _panel->setBrightness(0);
    for (rt::MovieClip* clip : {_backLight, _waiting[0], _waiting[1], _open[0], _open[1], _star}) {
        clip->stop();
        clip->setVisible(false);
    }
}

void PopCharBuy::destroy() {
    stopAll();
    _opening = false;
    setVisible(false);
}

}  // namespace tolka
