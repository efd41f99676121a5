#include "game/ui/PopLoading.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/objects/PlayArt.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"

namespace tolka {

namespace {

constexpr float FPS = 30;
// A card low on the stage, below where the title's mascot stands, holds the runner, the
// caption and the status line.
constexpr float CARD_Y = 640;

}  // namespace

PopLoading::PopLoading() {
    setName("PopLoading");
    // The dimming layer takes every touch meant for what lies beneath.
    auto* dim = add<rt::Quad>(480, 800, 0x000000);
    dim->setAlpha(0.3f);
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    auto* card = add<rt::Image>(atlas.texture("miniLoadingBg0000"_game2));
    card->setPosition(240 - card->width() / 2, CARD_Y - card->height() / 2);
    _run = add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("charRun"_game2), FPS);
    _run->setPosition(240 - _run->width() / 2, card->y() + 4);
    _star = add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("charStar"_game2), FPS);
    _star->setPosition(_run->x() + _run->width() - 18, _run->y() - 6);
    auto* caption = add<rt::Image>(PlayArt::textTexture(atlas, "miniLoadingTxt"_game2));
    caption->setPosition(240 - caption->width() / 2, _run->y() + _run->height() - 2);
    _statusTxt = add<rt::TextField>(card->width() - 24, 22, "", "Verdana", 14, 0xFFFFFF, true);
    _statusTxt->setPosition(card->x() + 12, caption->y() + caption->height());
    setVisible(false);
}

void PopLoading::init(const std::string& text) {
    if (!visible()) {
        _run->play();
        _star->play();
        setVisible(true);
    }
    _statusTxt->setText(text);
}

void PopLoading::destroy() {
    _run->stop();
    _star->stop();
    setVisible(false);
}

}  // namespace tolka
