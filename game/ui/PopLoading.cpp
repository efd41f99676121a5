#include "game/ui/PopLoading.h"

#include "game/Assets.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"

namespace tolka {

namespace {

constexpr float FPS = 30;

}  // namespace

PopLoading::PopLoading() {
    setName("PopLoading");
    // The dimming layer takes every touch meant for what lies beneath.
    auto* dim = add<rt::Quad>(480, 800, 0x000000);
    dim->setAlpha(0.3f);
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    _run = add<rt::MovieClip>(atlas.frames("charRun"), FPS);
    _run->setPosition(240 - _run->width() / 2, 330 - _run->height() / 2);
    _star = add<rt::MovieClip>(atlas.frames("charStar"), FPS);
    _star->setPosition(240 - _star->width() / 2, 330 - _star->height() / 2);
    auto* caption = add<rt::Image>(atlas.texture("miniLoadingTxt0000"));
    caption->setPosition(240 - caption->width() / 2, 400);
    _statusTxt = add<rt::TextField>(400, 24, "", "Verdana", 14, 0xFFFFFF, true);
    _statusTxt->setPosition(40, 400 + caption->height() + 6);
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
