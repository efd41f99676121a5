/*
 * Runs the viewer against a test server and checks what it shows after each step: the address it
 * opened, the title and texts of the loaded page, the message after a failed load and the layout.
 * A test opens a page with init, by a short key or a full address, and waits with settled or until
 * before it reads what the load brought. The fixture holds one viewer, shared by the calls within
 * a test; tests that need another address or size build their own.
 */
#include "game/ui/WebViewer2.h"

#include <gtest/gtest.h>

#include "game/Main.h"
#include "runtime/display/Button.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/WebView.h"
#include "tests/game/support/ServerFixture.h"

namespace tolka {
namespace {

// The viewer on the terms pages of a real tolka-server.
class WebViewer2Test : public test::ServerFixture {
  protected:
    void TearDown() override {
        // LANG is static and outlives the test. One test sets it to "ko", and the others expect
        // English titles and addresses.
        Main::LANG = "en";
        test::ServerFixture::TearDown();
    }

    // Built on first use, from the address of the fixture's server. Later calls return the same
    // viewer, so a test can close a page and open the next one in it.
    WebViewer2& viewer() {
        if (!_viewer) {
            _viewer = std::make_unique<WebViewer2>(server->url(), 480, 800);
        }
        return *_viewer;
    }

    // Waits until the page showing now has arrived or failed.
    bool settled() {
        // There is no web view before init or after closing, hence the null check. A failed load
        // ends the wait too, so a true result does not yet mean that the page is shown.
        return until([this] {
            return viewer().webView() &&
                   viewer().webView()->state() != rt::WebView::State::Loading;
        });
    }

    // Every text of the page showing now.
    std::string pageText() {
        // Looks at the direct children and skips those without a text. The line break after each
        // text keeps two neighbours from joining into a match that is on neither.
        std::string all;
        rt::Sprite* page = viewer().webView()->page();
        for (int i = 0; i < page->numChildren(); ++i)
            if (auto text = page->getChildAt(i)->text()) all += *text + "\n";
        return all;
    }

    std::unique_ptr<WebViewer2> _viewer;
};

TEST_F(WebViewer2Test, OpensEachTermsPageInANewWebView) {
    viewer().init("term2");
    EXPECT_TRUE(viewer().visible());
    EXPECT_EQ(viewer().webView()->url(), server->url() + "/android/Tolka/terms2.html?LANG=en");
    ASSERT_TRUE(settled());
    EXPECT_EQ(viewer().webView()->state(), rt::WebView::State::Shown);
    EXPECT_EQ(viewer().titleTxt()->getText(), "Tolka Privacy Policy");
    EXPECT_NE(pageText().find("1. What we collect"), std::string::npos) << pageText();
    EXPECT_EQ(pageText().find("Terms of Service"), std::string::npos);
    EXPECT_EQ(pageText().find("<"), std::string::npos);  // no markup shows as text

    // Taken while the view still exists, because webView() is null after closing and the token is
    // then the one way left to see that the view is gone.
    const auto first = viewer().webView()->aliveToken();
    viewer().closeBtn()->dispatchEventWith(rt::Event::TRIGGERED);
    EXPECT_FALSE(viewer().visible());
    EXPECT_EQ(viewer().webView(), nullptr);
    EXPECT_FALSE(*first);  // the closed view was let go with its page

    // The same viewer opens the second page, so this also shows that the language is read at init
    // and not kept from when the viewer was built.
    Main::LANG = "ko";
    viewer().init("term1");
    EXPECT_EQ(viewer().webView()->state(), rt::WebView::State::Loading);
    EXPECT_EQ(viewer().webView()->page()->numChildren(), 0);  // nothing of the last page
    ASSERT_TRUE(settled());
    EXPECT_EQ(viewer().titleTxt()->getText(), "Tolka 이용약관");
    EXPECT_NE(pageText().find("1. 목적"), std::string::npos) << pageText();
    EXPECT_EQ(pageText().find("Privacy"), std::string::npos);
    viewer().hideWebView();
}

TEST_F(WebViewer2Test, AnyOtherTextIsAnAddress) {
    EXPECT_EQ(viewer().addressOf("https://example.org/page"), "https://example.org/page");
    viewer().init(server->url() + "/android/Tolka/terms1.html?LANG=en");
    ASSERT_TRUE(settled());
    EXPECT_EQ(viewer().titleTxt()->getText(), "Tolka Terms of Service");
}

TEST_F(WebViewer2Test, SaysSoWhenThePageCannotBeLoaded) {
    // Nothing normally listens on port 1 of the local machine, so the load fails without needing
    // an outside network.
    WebViewer2 offline("http://127.0.0.1:1", 480, 800);
    offline.init("term1");
    ASSERT_TRUE(until([&offline] { return offline.webView()->state() == rt::WebView::State::Failed; }));
    EXPECT_TRUE(offline.webView()->status()->visible());
    EXPECT_EQ(offline.webView()->status()->getText(),
              "The page could not be loaded.\nCheck your connection and open it again.");
    EXPECT_TRUE(offline.closeBtn()->visible());  // the way out stays
}

// Sized from the full screen: the close button grows with its width, the view fills the rest.
TEST_F(WebViewer2Test, FillsTheScreenBelowTheCloseButton) {
    WebViewer2 big("http://127.0.0.1:1", 960, 1600);
    big.init("term1");
    // The button touches the right edge at x 960 - 128 = 832. The view starts where the button
    // ends, at y 128, and gets the remaining 1472 of the height.
    EXPECT_FLOAT_EQ(big.closeBtn()->width(), 128);
    EXPECT_FLOAT_EQ(big.closeBtn()->x(), 960 - 128);
    EXPECT_FLOAT_EQ(big.closeBtn()->y(), 0);
    EXPECT_FLOAT_EQ(big.webView()->y(), 128);
    EXPECT_FLOAT_EQ(big.webView()->width(), 960);
    EXPECT_FLOAT_EQ(big.webView()->height(), 1600 - 128);
    big.hideWebView();
}

}  // namespace
}  // namespace tolka
