#include "runtime/ui/WebView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "runtime/app/Application.h"
#include "runtime/backend/sdl/SdlBackend.h"
#include "runtime/display/TextField.h"
#include "tests/runtime/net/LoopbackServer.h"

namespace rt {
namespace {

using namespace std::chrono_literals;

constexpr float VIEW_W = 480;
constexpr float VIEW_H = 600;

std::string longPage(int paragraphs) {
    std::string html = "<html><head><title>Long</title></head><body><h1>Long page</h1>";
    for (int i = 0; i < paragraphs; ++i)
        html += "<p>Paragraph " + std::to_string(i) + " with a few words to read.</p>";
    return html + "</body></html>";
}

// A web view on the stage of a headless application with real fonts, fetching from a real
// loopback server.
class WebViewTest : public ::testing::Test {
  protected:
    static AppConfig headless() {
        AppConfig config;
        config.headless = true;
        return config;
    }

    WebView& makeView() {
        view = app.stage().add<WebView>(app.runtime(), VIEW_W, VIEW_H,
                                        WebView::Texts{"Loading...", "No page."});
        view->setY(64);
        return *view;
    }

    // Frames until no request is in flight (at most 5 s).
    void pumpUntilIdle() {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        do {
            app.step(16);
            std::this_thread::sleep_for(1ms);
        } while (app.runtime().http().inFlight() > 0 && std::chrono::steady_clock::now() < deadline);
        ASSERT_EQ(app.runtime().http().inFlight(), 0u);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app.step(16);
    }

    // The texts the page shows, in order.
    std::vector<std::string> pageTexts() const {
        std::vector<std::string> out;
        for (int i = 0; i < view->page()->numChildren(); ++i)
            if (auto text = view->page()->getChildAt(i)->text()) out.push_back(*text);
        return out;
    }

    const TextField* fieldWith(const std::string& text) const {
        for (int i = 0; i < view->page()->numChildren(); ++i) {
            auto* field = dynamic_cast<const TextField*>(view->page()->getChildAt(i));
            if (field && field->getText() == text) return field;
        }
        return nullptr;
    }

    test::LoopbackServer server;
    Application app{std::make_unique<SdlBackend>(headless()), headless()};
    WebView* view = nullptr;
};

TEST_F(WebViewTest, LaysOutThePageItFetched) {
    const std::string korean =
        "게임을 처음 시작하면 고객번호가 발급되고 닉네임을 정합니다. 계정은 본인만 이용할 수 "
        "있으며 다른 사람에게 팔거나 빌려줄 수 없습니다.";
    server.setPage("/terms.html", "<html><head><title>Terms</title><script>alert(1)</script>"
                                  "</head><body><h1>Terms</h1><p>Short.</p><p>" +
                                      korean + "</p><ol><li>First</li><li>Second</li></ol>");
    WebView& web = makeView();
    web.load(server.url("/terms.html"));
    EXPECT_EQ(web.state(), WebView::State::Loading);
    EXPECT_TRUE(web.status()->visible());
    EXPECT_EQ(web.status()->getText(), "Loading...");
    pumpUntilIdle();

    ASSERT_EQ(web.state(), WebView::State::Shown);
    EXPECT_FALSE(web.status()->visible());
    EXPECT_EQ(web.title(), "Terms");
    EXPECT_EQ(pageTexts(),
              (std::vector<std::string>{"Terms", "Short.", korean, "1.", "First", "2.", "Second"}));
    // The Korean paragraph wraps within the margins onto lines of the short one's height.
    const TextField* shortField = fieldWith("Short.");
    const TextField* longField = fieldWith(korean);
    ASSERT_TRUE(shortField && longField);
    EXPECT_GE(longField->height(), 2 * shortField->height() - 4);
    EXPECT_LE(longField->x() + longField->width(), VIEW_W - WebView::MARGIN);
    EXPECT_GT(longField->y(), shortField->y() + shortField->height());
    // A list item's text stands right of its number, on the number's line.
    const TextField* number = fieldWith("1.");
    EXPECT_EQ(fieldWith("First")->y(), number->y());
    EXPECT_GT(fieldWith("First")->x(), number->x());
}

TEST_F(WebViewTest, SaysSoWhenThePageCannotBeHad) {
    server.setPage("/huge.html", std::string(WebView::MAX_PAGE_BYTES + 1, 'x'));
    struct Case {
        std::string url;
        std::string detail;
        bool asksTheServer;
    };
    const Case cases[] = {
        {server.url("/missing/terms.html"), "HTTP 404", true},
        {"http://127.0.0.1:" + std::to_string(test::LoopbackServer::closedPort()) + "/t.html", "",
         false},
        {server.url("/huge.html"), "", true},
        // Only the web's addresses are fetched: no local file is ever read into the view.
        {"file:///etc/hostname", "", false},
        {"market://details?id=game", "", false},
        {"", "", false},
    };
    WebView& web = makeView();
    for (const Case& c : cases) {
        const std::size_t asked = server.requests().size();
        web.load(c.url);
        pumpUntilIdle();
        EXPECT_EQ(web.state(), WebView::State::Failed) << c.url;
        EXPECT_TRUE(web.status()->visible()) << c.url;
        EXPECT_EQ(web.status()->getText(), "No page.") << c.url;
        EXPECT_EQ(pageTexts().size(), 0u) << c.url;
        auto* detail = dynamic_cast<TextField*>(web.getChildByName("webViewDetail"));
        EXPECT_EQ(detail->visible() ? detail->getText() : "", c.detail) << c.url;
        EXPECT_EQ(server.requests().size(), asked + (c.asksTheServer ? 1 : 0)) << c.url;
    }
    // A page that can be had afterwards replaces the failure text.
    server.setPage("/ok.html", "<p>Fine</p>");
    web.load(server.url("/ok.html"));
    pumpUntilIdle();
    EXPECT_EQ(web.state(), WebView::State::Shown);
    EXPECT_FALSE(web.status()->visible());
}

TEST_F(WebViewTest, ADragScrollsWithinThePageAndGlides) {
    server.setPage("/long.html", longPage(40));
    WebView& web = makeView();
    web.load(server.url("/long.html"));
    pumpUntilIdle();
    ASSERT_GT(web.pageHeight(), VIEW_H);
    const float lowest = VIEW_H - web.pageHeight();
    EXPECT_FLOAT_EQ(web.scroll().lowest(), lowest);
    TouchProcessor& touches = app.stage().touches();

    // Down from the top: the page stays where it starts.
    touches.began(0, 240, 300);
    touches.moved(0, 240, 500);
    frames(1);
    EXPECT_EQ(web.page()->y(), 0);
    // Up: the page follows the finger, and stops where its end meets the view's.
    touches.moved(0, 240, 350);
    frames(1);
    EXPECT_FLOAT_EQ(web.page()->y(), -150);
    touches.moved(0, 240, -20000);
    frames(1);
    EXPECT_FLOAT_EQ(web.page()->y(), lowest);
    touches.ended(0, 240, -20000);
    frames(60);
    EXPECT_FLOAT_EQ(web.page()->y(), lowest);

    // Thrown downwards from the end, it glides on after the finger is lifted, slowing down.
    touches.began(0, 240, 300);
    for (int i = 1; i <= 4; ++i) {
        touches.moved(0, 240, 300 + 30.0f * i);
        frames(1);
    }
    touches.ended(0, 240, 420);
    const float atRelease = web.page()->y();
    frames(1);
    const float firstStep = web.page()->y() - atRelease;
    EXPECT_GT(firstStep, 20);
    frames(1);
    EXPECT_LT(web.page()->y() - atRelease - firstStep, firstStep);
    frames(200);
    EXPECT_EQ(web.scroll().speed(), 0);
    EXPECT_GT(web.page()->y(), atRelease + 200);
    EXPECT_LT(web.page()->y(), -100);

    // The next page shown starts at its top.
    web.loadHtml(longPage(30));
    EXPECT_EQ(web.state(), WebView::State::Shown);
    EXPECT_EQ(web.page()->y(), 0);
    EXPECT_EQ(web.scroll().position(), 0);
}

// The bounds of a scroll: a content shorter than its view does not move; a content that
// shrinks brings the position back within the new bounds; a glide ends at a bound.
TEST(DragScroll, KeepsToItsBounds) {
    DragScroll shortPage;
    shortPage.setExtent(300, 600);
    shortPage.press();
    shortPage.drag(-100);
    shortPage.release();
    EXPECT_EQ(shortPage.lowest(), 0);
    EXPECT_EQ(shortPage.position(), 0);

    DragScroll scroll;
    scroll.setExtent(2000, 600);
    scroll.scrollTo(-1300);
    EXPECT_EQ(scroll.position(), -1300);
    scroll.setExtent(1000, 600);
    EXPECT_EQ(scroll.position(), -400);

    scroll.scrollTo(-200);
    scroll.press();
    scroll.drag(-60);
    scroll.step();
    scroll.drag(-60);
    scroll.release();  // lifted mid-frame: it is thrown with that frame's move
    EXPECT_EQ(scroll.speed(), -60);
    int frames = 0;
    while (scroll.step()) ++frames;
    EXPECT_EQ(scroll.position(), -400);
    EXPECT_EQ(scroll.speed(), 0);
    EXPECT_LE(frames, 2);
}

}  // namespace
}  // namespace rt
