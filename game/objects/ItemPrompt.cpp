/*
 * Shows one prompt line at a time from a single clip, whose frame selects both the item and the
 * language. show() and fadeAway() animate the same clip through the scheduler, so each of the
 * three state changes first drops the tweens that are still running on it.
 */
#include "game/objects/ItemPrompt.h"

#include "game/ArtNames.h"
#include "game/Main.h"
#include "game/objects/PlayArt.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/MovieClip.h"

namespace tolka {

namespace {
constexpr float LINE_X = 11;
constexpr rt::Millis MOVE_MS = 700;
}  // namespace

ItemPrompt::ItemPrompt() {
    setName("ItemPrompt");
    setTouchable(false);
    _line = PlayArt::clip(*this, "fixTxt"_game1);
    _line->setX(LINE_X);
    clear();
}

void ItemPrompt::clear() {
    Main::runtime().scheduler().removeTweens(_line);
    _line->setVisible(false);
}

void ItemPrompt::show(int kind) {
    // The English lines follow the three Korean ones.
    _line->setCurrentFrame(kind + (Main::LANG == "ko" ? 0 : 3));
    _line->setVisible(true);
    _line->setY(560);
    _line->setAlpha(0);
    rt::Scheduler& scheduler = Main::runtime().scheduler();
    // A fadeAway() still in progress would otherwise keep pulling alpha to 0 against the new
    // fade-in.
    scheduler.removeTweens(_line);
    scheduler.tween(_line, MOVE_MS, rt::Easing::easeOutBack)->moveTo(LINE_X, 617).fadeTo(1);
}

void ItemPrompt::fadeAway() {
    rt::Scheduler& scheduler = Main::runtime().scheduler();
    scheduler.removeTweens(_line);
    // The line ends transparent but still visible; clear() is what switches visibility off.
    scheduler.tween(_line, MOVE_MS)->fadeTo(0);
}

}  // namespace tolka
