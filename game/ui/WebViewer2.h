#pragma once

#include <functional>
#include <string>

#include "runtime/display/Sprite.h"

namespace rt {
class Button;
class TextField;
}  // namespace rt

namespace tolka {

// The page viewer of the overlay layer, for the terms pages. A desktop has no embedded web
// view: the page opens in the browser and the viewer shows its address until closed.
class WebViewer2 : public rt::Sprite {
  public:
    // host is the game server's address; openPage shows an address in the browser.
    WebViewer2(std::string host, std::function<void(const std::string&)> openPage);

    // "term1" and "term2" open the terms pages; anything else is opened as an address.
    void init(const std::string& page);
    void hideWebView();

    // The address for a page name.
    std::string addressOf(const std::string& page) const;
    const std::string& address() const { return _address; }
    rt::Button* closeBtn() const { return _closeBtn; }

  private:
    std::string _host;
    std::function<void(const std::string&)> _openPage;
    std::string _address;
    rt::TextField* _pageTxt = nullptr;
    rt::Button* _closeBtn = nullptr;
};

}  // namespace tolka
