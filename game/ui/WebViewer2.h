#pragma once

#include <string>

#include "runtime/display/Sprite.h"

namespace rt {
class Button;
class TextField;
class WebView;
}  // namespace rt

namespace tolka {

// The page viewer of the overlay layer, for the terms pages: a white screen with the close
// button at its top right and, below it, a web view made at each opening and let go at each
// closing. Sized from the full screen, since the overlay is not laid out on the game's stage.
class WebViewer2 : public rt::Sprite {
  public:
    // host is the game server's address; the screen is screenWidth x screenHeight.
    WebViewer2(std::string host, float screenWidth, float screenHeight);

    // "term1" and "term2" open the terms pages; anything else is opened as an address.
    void init(const std::string& page);
    // Lets the web view go and hides the viewer.
    void hideWebView();

    // The address for a page name, in the player's language for the terms pages.
    std::string addressOf(const std::string& page) const;
    rt::Button* closeBtn() const { return _closeBtn; }
    // The web view showing now, or null.
    rt::WebView* webView() const { return _webView; }
    rt::TextField* titleTxt() const { return _titleTxt; }

  private:
    std::string _host;
    float _width, _height;
    float _barHeight = 0;
    rt::Button* _closeBtn = nullptr;
    rt::TextField* _titleTxt = nullptr;
    rt::WebView* _webView = nullptr;
};

}  // namespace tolka
