#pragma once

#include <any>
#include <functional>
#include <string>

#include "game/ui/GamePop.h"
#include "runtime/events/EventDispatcher.h"

namespace rt {
class Button;
class Image;
class TextField;
}  // namespace rt

namespace tolka {

// A popup panel centred on its origin: the shared popup background, a title in both languages and
// a close button. The popups whose content comes later start from it.
class PopPanel : public GamePop {
  public:
    PopPanel(std::string koTitle, std::string enTitle, std::function<void()> onClose);

    // Shows the panel with its title in the current language and listens to the close button.
    void init(const std::any& data) override;
    using GamePop::init;
    // Stops listening.
    void hide() override;
    // Stops listening and disappears at once (the panels inside other popups).
    void close() {
        hide();
        destroy();
    }

    // The datum of the last init.
    const std::any& data() const { return _data; }
    rt::Button* closeBtn() const { return _closeBtn; }
    rt::TextField* titleTxt() const { return _titleTxt; }
    rt::Image* background() const { return _background; }

  private:
    std::string _koTitle;
    std::string _enTitle;
    std::function<void()> _onClose;
    std::any _data;
    rt::Image* _background = nullptr;
    rt::TextField* _titleTxt = nullptr;
    rt::Button* _closeBtn = nullptr;
    rt::EventDispatcher::ListenerId _closeListener = 0;
};

}  // namespace tolka
