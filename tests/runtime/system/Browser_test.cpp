/*
 * Checks which addresses are opened, how they are rewritten and how form posts are turned into a
 * local page. The fixture replaces the desktop's opener with a small shell script that records its
 * argument in a file. Since the opener runs as a separate process, a test calls open or openPost
 * first and then waits in opened() for that file. Address resolution and page building are also
 * tested directly, without starting a process.
 */
#include "runtime/system/Browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace rt {
namespace {

class BrowserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolka-browser-XXXXXX";
        directory = mkdtemp(pattern);
        browser.setPageDirectory(directory);
        // Records the one argument it gets: the address or the page path, as received.
        browser.setOpener({"/bin/sh", "-c",
                           "cp \"$1\" \"$0.page\" 2>/dev/null; printf %s \"$1\" > \"$0.tmp\"; mv "
                           "\"$0.tmp\" \"$0\"",
                           (directory / "opened").string()});
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    // What the opener received, waiting up to 5 s for it to run.
    std::string opened(const std::string& suffix = "") {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!std::filesystem::exists(directory / "opened") &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The script copies the page first and renames "opened" into place last, so once that name
        // exists both files are complete. If the wait ran out, the result is an empty string.
        std::ifstream in(directory / ("opened" + suffix), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path directory;
    Browser browser;
};

TEST_F(BrowserTest, AddressReachesTheOpenerAsOneUninterpretedArgument) {
    // The address is full of shell syntax. If a shell ever expanded it, touch would create "pwned"
    // in the working directory and the recorded text would differ.
    const std::string url = "https://example.org/a?x=1&y=$(touch pwned);`id` 'q'";
    ASSERT_TRUE(browser.open(url));
    EXPECT_EQ(opened(), url);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(BrowserTest, AddressesAreResolvedOrRefused) {
    browser.setStoreSearch("https://search.example/?q=");
    // A market address keeps only its id, percent-encoded and appended to the store search: "a b"
    // becomes "a%20b" and "&hl=ko" is dropped. An empty id resolves to nothing, as do schemes
    // other than http, https and market. "--help" is refused too, as an opener could take it for
    // an option.
    const struct {
        const char* url;
        const char* resolved;
    } cases[] = {{"http://host/page", "http://host/page"},
                 {"https://host/p?LANG=ko", "https://host/p?LANG=ko"},
                 {"market://details?id=com.zad.tolka", "https://search.example/?q=com.zad.tolka"},
                 {"market://details?id=a b&hl=ko", "https://search.example/?q=a%20b"},
                 {"market://details?id=", ""},
                 {"file:///etc/passwd", ""},
                 {"--help", ""},
                 {"javascript:alert(1)", ""}};
    for (const auto& c : cases) EXPECT_EQ(browser.resolve(c.url), c.resolved) << c.url;
    EXPECT_FALSE(browser.open("file:///etc/passwd"));
    EXPECT_FALSE(browser.openPost("ftp://host/", {}));
}

TEST_F(BrowserTest, FormPageEscapesTheAddressAndEveryField) {
    const std::string page =
        Browser::formPage("https://host/board?a=1&b=\"2\"",
                          {{"sgcode", "M0084"}, {"app_<custno>", "x\"><script>'&"}});
    EXPECT_NE(page.find("action=\"https://host/board?a=1&amp;b=&quot;2&quot;\""),
              std::string::npos);
    EXPECT_NE(page.find("<input type=\"hidden\" name=\"sgcode\" value=\"M0084\">"),
              std::string::npos);
    EXPECT_NE(
        page.find("name=\"app_&lt;custno&gt;\" value=\"x&quot;&gt;&lt;script&gt;&#39;&amp;\""),
        std::string::npos);
    // The page submits itself, yet contains no bare script tag of its own, so finding one here
    // would mean that a field value got through unescaped.
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("method=\"post\""), std::string::npos);
    EXPECT_NE(page.find("document.forms[0].submit()"), std::string::npos);
}

TEST_F(BrowserTest, PostWritesAPrivatePageAndOpensIt) {
    ASSERT_TRUE(browser.openPost("https://host/board", {{"sgcode", "M0084"}, {"app_custno", "7"}}));
    // For a post the opener receives the path of the written page, not the address of the form.
    const std::filesystem::path page = opened();
    EXPECT_EQ(page.parent_path(), directory);
    EXPECT_EQ(page.extension(), ".html");
    struct stat info {};
    ASSERT_EQ(stat(page.c_str(), &info), 0);
    // Only the owner may read or write the page, because it holds the submitted fields.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // This compares the copy the opener made, which proves that the page was completely written
    // before the opener was started.
    EXPECT_EQ(opened(".page"),
              Browser::formPage("https://host/board", {{"sgcode", "M0084"}, {"app_custno", "7"}}));
}

TEST_F(BrowserTest, MissingOpenerReportsFailure) {
    // The failure to start must already be known when open returns, not only after the child
    // process ends.
    browser.setOpener({"/nonexistent/opener"});
    EXPECT_FALSE(browser.open("https://host/"));
}

}  // namespace
}  // namespace rt
