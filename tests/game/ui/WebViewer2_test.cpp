#include "game/ui/WebViewer2.h"

#include <gtest/gtest.h>

#include "runtime/display/Button.h"
#include "tests/game/support/GameFixture.h"

namespace tolka {
namespace {

using WebViewer2Test = test::GameFixture;

TEST_F(WebViewer2Test, TermsPagesOnTheServerHost) {
    std::vector<std::string> opened;
    WebViewer2 viewer("http://127.0.0.1:8080",
                      [&opened](const std::string& url) { opened.push_back(url); });
    viewer.init("term2");
    EXPECT_TRUE(viewer.visible());
    EXPECT_EQ(viewer.address(), "http://127.0.0.1:8080/android/Tolka/terms2.html");
    viewer.closeBtn()->dispatchEventWith(rt::Event::TRIGGERED);
    EXPECT_FALSE(viewer.visible());
    viewer.init("term1");
    viewer.init("https://example.org/page");
    EXPECT_EQ(opened, (std::vector<std::string>{"http://127.0.0.1:8080/android/Tolka/terms2.html",
                                                "http://127.0.0.1:8080/android/Tolka/terms1.html",
                                                "https://example.org/page"}));
}

}  // namespace
}  // namespace tolka
