// The terms pages of a first start, opened from the title screen's links and read in the
// in-game viewer, in both languages, played by the real game binary headless against a real
// tolka-server.
#include <algorithm>

#include "tests/e2e/support/JourneyRun.h"

namespace {

using TermsJourneyTest = tolka::test::JourneyRun;
using nlohmann::json;

const json* find(const json& tree, const std::string& name) {
    if (tree.value("name", "") == name) return &tree;
    if (!tree.contains("children")) return nullptr;
    for (const json& child : tree["children"])
        if (const json* found = find(child, name)) return found;
    return nullptr;
}

// Every text below a node, in tree order.
void textsIn(const json& node, std::vector<std::string>& out) {
    if (node.contains("text")) out.push_back(node["text"].get<std::string>());
    if (!node.contains("children")) return;
    for (const json& child : node["children"]) textsIn(child, out);
}

std::vector<std::string> pageTexts(const json& tree) {
    std::vector<std::string> out;
    if (const json* page = find(tree, "webViewPage")) textsIn(*page, out);
    return out;
}

bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The lowest bottom edge of the page's texts on the stage.
float pageBottom(const json& tree) {
    float bottom = 0;
    const json* page = find(tree, "webViewPage");
    if (!page) return bottom;
    for (const json& child : (*page)["children"])
        bottom = std::max(bottom, child["y"].get<float>() + child["height"].get<float>());
    return bottom;
}

TEST_F(TermsJourneyTest, BothTermsPagesAreReadInTheViewerInEitherLanguage) {
    struct Language {
        std::string lang;
        std::string serviceTitle, serviceHeading, privacyTitle, privacyHeading;
    };
    const Language languages[] = {
        {"en", "Tolka Terms of Service", "1. Purpose", "Tolka Privacy Policy",
         "1. What we collect"},
        {"ko", "Tolka 이용약관", "1. 목적", "Tolka 개인정보 처리방침", "1. 수집하는 정보"},
    };
    for (const Language& l : languages) {
        SCOPED_TRACE(l.lang);
        play("terms_pages", l.lang, l.lang);

        const json term1 = dump("term1.json", l.lang)["tree"];
        EXPECT_TRUE(shown(term1, "WebViewer2"));
        EXPECT_TRUE(shown(term1, "XBtn0"));
        EXPECT_EQ(textOf(term1, "webViewerTitle"), l.serviceTitle);
        const std::vector<std::string> service = pageTexts(term1);
        EXPECT_TRUE(has(service, l.serviceHeading));
        EXPECT_GT(service.size(), 15u);
        for (const std::string& text : service) EXPECT_EQ(text.find('<'), std::string::npos);
        EXPECT_FALSE(shown(term1, "webViewStatus"));

        // Closed, the viewer is hidden and its web view gone; the next one is a new view.
        const json closed = dump("closed.json", l.lang)["tree"];
        EXPECT_FALSE(shown(closed, "WebViewer2"));
        EXPECT_EQ(node(closed, "WebView"), nullptr);

        const json term2 = dump("term2.json", l.lang)["tree"];
        EXPECT_EQ(textOf(term2, "webViewerTitle"), l.privacyTitle);
        const std::vector<std::string> privacy = pageTexts(term2);
        EXPECT_TRUE(has(privacy, l.privacyHeading));
        EXPECT_FALSE(has(privacy, l.serviceHeading));
        std::vector<const json*> bullets;  // the list of what is collected
        nodes(term2, "webViewBullet", bullets);
        EXPECT_EQ(bullets.size(), 5u);

        // A drag up glides to the page's end and no further; a drag down back to its top.
        const float bottomBefore = pageBottom(term2);
        EXPECT_GT(bottomBefore, 800);
        const float bottomScrolled = pageBottom(dump("term2_scrolled.json", l.lang)["tree"]);
        EXPECT_LT(bottomScrolled, 800);
        EXPECT_GT(bottomScrolled, 740);
        EXPECT_FLOAT_EQ(pageBottom(dump("term2_top.json", l.lang)["tree"]), bottomBefore);

        const json again = dump("form_again.json", l.lang)["tree"];
        EXPECT_FALSE(shown(again, "WebViewer2"));
        EXPECT_TRUE(shown(again, "startBtn"));
    }
}

}  // namespace
