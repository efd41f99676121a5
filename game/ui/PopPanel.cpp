/*
 * Builds a popup panel around its origin and ties its close button to a callback. The constructor
 * only lays out the parts; each init sets the title and button face again, so a language change
 * shows at the next opening. hide ends the listening but leaves the panel visible.
 */
#include "game/ui/PopPanel.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"

namespace tolka {

PopPanel::PopPanel(std::string koTitle, std::string enTitle, std::function<void()> onClose)
    : _koTitle(std::move(koTitle)), _enTitle(std::move(enTitle)), _onClose(std::move(onClose)) {
    _background = add<rt::Image>(Assets::getAtlas2().texture("popBg0000"_game2));
    const float w = _background->width();
    const float h = _background->height();
    _background->setPosition(-w / 2, -h / 2);
    // 60 narrower than the background leaves 30 free on each side.
    _titleTxt = add<rt::TextField>(w - 60, 40, "", "Verdana", 22, 0x5A3A1A, true);
    _titleTxt->setPosition(-(w - 60) / 2, -h / 2 + 22);
    _closeBtn = add<rt::Button>(Assets::getAtlas2().texture("closeBtn0000"_game2));
    _closeBtn->setName("closeBtn");
    _closeBtn->setPosition(-_closeBtn->width() / 2, h / 2 - _closeBtn->height() - 22);
}

void PopPanel::init(const std::any& data) {
    _data = data;
    const bool ko = Main::LANG == "ko";
    _titleTxt->setText(ko ? _koTitle : _enTitle);
    _closeBtn->setUpState(
        Assets::getAtlas2().texture(ko ? "closeBtn0000"_game2 : "closeBtn0001"_game2));
    // A second init without a hide must not add another listener, or one tap would call _onClose
    // twice.
    if (!_closeListener) {
        _closeListener = _closeBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) {
            if (_onClose) _onClose();
        });
    }
    setVisible(true);
}

void PopPanel::hide() {
    if (_closeListener) _closeBtn->removeEventListener(_closeListener);
    _closeListener = 0;
}

}  // namespace tolka
