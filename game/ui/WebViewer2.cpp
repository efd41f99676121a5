/*
 * Lays out a title bar once and then swaps web views in and out beneath it. The constructor builds
 * everything but the web view and leaves the viewer hidden; init makes the view, loads the address
 * that addressOf works out and shows the viewer, and hideWebView undoes this. The bar's height,
 * fixed at construction, decides where each web view starts and how tall it is.
 */
#include "game/ui/WebViewer2.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "runtime/display/Button.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/WebView.h"

namespace tolka {

namespace {

constexpr float STAGE_WIDTH = 480;

}  // namespace

WebViewer2::WebViewer2(std::string host, float screenWidth, float screenHeight)
    : _host(std::move(host)), _width(screenWidth), _height(screenHeight) {
    setName("WebViewer2");
    add<rt::Quad>(_width, _height, 0xFFFFFF);
    // Sizes are written for a 480-wide stage: on a 960-wide screen the scale is 2, so the 17 point
    // title becomes 34.
    const float scale = _width / STAGE_WIDTH;
    rt::TexturePtr close = Assets::getTexture("XBtn0"_bitmap);
    _closeBtn = add<rt::Button>(close, "", close);
    _closeBtn->setName("XBtn0");
    _closeBtn->setScale(scale);
    _closeBtn->setPosition(_width - _closeBtn->width(), 0);
    _barHeight = _closeBtn->height();
    // The page's title beside the close button, and a line under both.
    _titleTxt = add<rt::TextField>(_closeBtn->x() - 24 * scale, _barHeight, "", "Verdana",
                                   17 * scale, 0x3A2A1A, true);
    _titleTxt->setName("webViewerTitle");
    _titleTxt->setHAlign(rt::HAlign::Left);
    // Starting at 16 with a width 24 short of the button's left edge, the title ends 8 units,
    // times the scale, before the button.
    _titleTxt->setPosition(16 * scale, 0);
    auto* line = add<rt::Quad>(_width, 1, 0xE2DCD2);
    line->setY(_barHeight - 1);
    setVisible(false);
}

std::string WebViewer2::addressOf(const std::string& page) const {
    // Languages other than "ko" get the English page.
    const std::string lang = std::string("?LANG=") + (Main::LANG == "ko" ? "ko" : "en");
    if (page == "term1") return _host + "/android/Tolka/terms1.html" + lang;
    if (page == "term2") return _host + "/android/Tolka/terms2.html" + lang;
    return page;
}

void WebViewer2::init(const std::string& page) {
    // removeChild hands back ownership, so dropping its result destroys the old view when init
    // runs again without a close.
    if (_webView) (void)removeChild(_webView);
    _webView = add<rt::WebView>(
        Main::runtime(), _width, _height - _barHeight,
        rt::WebView::Texts{
            Main::text("불러오는 중...", "Loading..."),
            Main::text("페이지를 불러오지 못했습니다.\n네트워크 연결을 확인한 뒤 다시 열어 주세요.",
                       "The page could not be loaded.\nCheck your connection and open it again.")});
    _webView->setY(_barHeight);
    _titleTxt->setText("");
    _webView->setOnDone([this] { _titleTxt->setText(_webView->title()); });
    _webView->load(addressOf(page));
    // Clearing first keeps a single close listener when init is called twice in a row.
    _closeBtn->removeEventListeners(rt::Event::TRIGGERED);
    _closeBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { hideWebView(); });
    setVisible(true);
}

void WebViewer2::hideWebView() {
    _closeBtn->removeEventListeners(rt::Event::TRIGGERED);
    if (_webView) (void)removeChild(_webView);
    _webView = nullptr;
    _titleTxt->setText("");
    setVisible(false);
}

}  // namespace tolka
