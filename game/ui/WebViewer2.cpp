#include "game/ui/WebViewer2.h"

#include "game/Assets.h"
#include "game/Main.h"
#include "runtime/display/Button.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"

namespace tolka {

WebViewer2::WebViewer2(std::string host, std::function<void(const std::string&)> openPage)
    : _host(std::move(host)), _openPage(std::move(openPage)) {
    setName("WebViewer2");
    add<rt::Quad>(480, 800, 0xFFFFFF);
    _closeBtn = add<rt::Button>(Assets::getTexture("XBtn0"));
    _closeBtn->setName("XBtn0");
    _closeBtn->setPosition(480 - _closeBtn->width(), 0);
    _pageTxt = add<rt::TextField>(440, 300, "", "Verdana", 16, 0x333333);
    _pageTxt->setPosition(20, _closeBtn->height() + 20);
    setVisible(false);
}

std::string WebViewer2::addressOf(const std::string& page) const {
    if (page == "term1") return _host + "/android/Tolka/terms1.html";
    if (page == "term2") return _host + "/android/Tolka/terms2.html";
    return page;
}

void WebViewer2::init(const std::string& page) {
    _address = addressOf(page);
    _pageTxt->setText(
        std::string(Main::text("브라우저에서 열었습니다:\n", "Opened in your browser:\n")) +
        _address);
    if (_openPage) _openPage(_address);
    _closeBtn->removeEventListeners(rt::Event::TRIGGERED);
    _closeBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { hideWebView(); });
    setVisible(true);
}

void WebViewer2::hideWebView() {
    _closeBtn->removeEventListeners(rt::Event::TRIGGERED);
    _address.clear();
    setVisible(false);
}

}  // namespace tolka
