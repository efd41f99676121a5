/*
 * Builds a small poster from Assets pictures in the constructor and turns a tap into one callback.
 * The decorations laid over the backdrop are untouchable, so they do not take the touch
 * themselves, and a single TAP listener on the sprite covers the poster.
 */
#include "game/platform/RectangleAd.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/platform/PromotedGames.h"
#include "runtime/display/Image.h"
#include "runtime/input/TouchEvent.h"

namespace tolka {

// The game number picks the frames unchecked, so it must index PROMOTED_GAMES. Game 1 takes
// adPageTitle0001 in Korean and adPageTitle0004 otherwise.
RectangleAd::RectangleAd(int game, std::function<void()> onTap) {
    const bool ko = Main::LANG == "ko";
    addChild(Assets::create(adFrame("adRectBg"_bitmap, game)));
    auto* icon = addChild(Assets::create(adFrame("adPageIcon"_bitmap, game)));
    icon->setScale(0.5f);
    icon->setPosition(WIDTH / 2 - 60, 14);
    icon->setTouchable(false);
    auto* title = addChild(Assets::create(adTitleFrame(game, ko)));
    // Scale first: the centring below reads width() afterwards.
    title->setScale(0.62f);
    title->setPosition(WIDTH / 2 - title->width() / 2, 128);
    title->setTouchable(false);
    auto* play = addChild(Assets::create(ko ? "adPageBtn0000"_bitmap : "adPageBtn0001"_bitmap));
    play->setScale(0.5f);
    play->setPosition(WIDTH / 2 - play->width() / 2, 190);
    play->setTouchable(false);
    auto* tag = addChild(Assets::create("adTag"_bitmap));
    tag->setPosition(6, 6);
    tag->setTouchable(false);
    on<rt::TouchEvent>(rt::TouchEvent::TAP, [onTap = std::move(onTap)](rt::TouchEvent&) {
        // An empty callback is allowed; the tap then does nothing.
        if (onTap) onTap();
    });
}

}  // namespace tolka
