/*
 * Runs the web routes on a live HttpServer and checks what a browser would receive. Each test gets
 * its own folder tree in the system's temporary directory: img holds the pictures, client the
 * browser build, and a secret file lies outside both. Tests send raw requests through fetch, and
 * may change notices_ or add files while the server is running.
 */
#include "server/web/WebContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "tests/server/http/RawHttpClient.h"

namespace tolka::server {
namespace {

namespace fs = std::filesystem;
using test::getRequest;
using test::postRequest;
using test::RawHttpClient;
using test::RawResponse;

// The server holds a callback into this fixture, so it must be gone before the other members are.
class WebContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("tolka-web-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_ / "img" / "sub");
        write(root_ / "img" / "banner_M0091.png", picture_);
        // These are there to be refused later: a file in a subfolder, a hidden one, one with
        // another extension, and a link that leads out of the folder.
        write(root_ / "img" / "sub" / "inner.png", "inner");
        write(root_ / "img" / ".hidden.png", "hidden");
        write(root_ / "img" / "notes.txt", "notes");
        write(root_ / "secret.png", "SECRET-BYTES");
        // The link has an acceptable name and extension, so only a look at what it is or where it
        // leads can refuse it.
        fs::create_symlink(root_ / "secret.png", root_ / "img" / "link.png");

        HttpServer::Options options;
        // Port 0 takes a free port, so parallel test runs do not collide; fetch asks the server
        // which one it got.
        options.port = 0;
        options.threads = 1;
        server_ = std::make_unique<HttpServer>(options);
        WebOptions web;
        web.pictureDir = root_ / "img";
        web.gameServerBase = "http://127.0.0.1:8080";
        web.supportContact = "help@example.org";
        // The callback reads notices_ when it is invoked, so a test can set the notices after the
        // server has started.
        web.notices = [this] { return notices_; };
        fs::create_directories(root_ / "client");
        write(root_ / "client" / "index.html", "<canvas>");
        // The explicit length of 10 keeps the leading zero byte, at which a plain C string would
        // end.
        write(root_ / "client" / "tolka.wasm", std::string("\0asm-plain", 10));
        // This is not real gzip data; its different text shows which of the two files was sent.
        write(root_ / "client" / "tolka.wasm.gz", "gzipped-wasm");
        write(root_ / "client" / "tolka.js", "main()");
        write(root_ / "client" / "notes.txt", "notes");
        web.clientDir = root_ / "client";
        registerWebRoutes(*server_, web);
        std::string error;
        // A failed ASSERT in SetUp makes gtest leave out the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(server_->start(&error)) << error;
    }

    void TearDown() override {
        // The server goes first, so that it is not reading files while they are deleted.
        server_.reset();
        fs::remove_all(root_);
    }

    static void write(const fs::path& path, const std::string& bytes) {
        // Binary mode keeps the line-end bytes in picture_ unchanged on every platform, and the
        // temporary stream closes the file at the end of the statement.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Opens a new connection for each request. A missing response is recorded as a failure and
    // replaced by an empty one, so callers can go on comparing without a check of their own.
    RawResponse fetch(const std::string& raw) {
        RawHttpClient client(server_->port());
        auto response = client.request(raw);
        EXPECT_TRUE(response) << raw;
        return response.value_or(RawResponse{});
    }

    fs::path root_;
    // The length counts past the embedded zeros: 8 signature bytes, 4 length bytes and the 4
    // letters IHDR make 16.
    const std::string picture_ = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    std::vector<WebNotice> notices_;
    std::unique_ptr<HttpServer> server_;
};

TEST_F(WebContentTest, PagesAnswerHtml) {
    // The board is requested both by POST, with its fields in the body, and by GET, with them in
    // the query.
    const std::vector<std::string> requests = {
        getRequest("/android/Tolka/terms1.html"),
        getRequest("/android/Tolka/terms2.html"),
        getRequest("/minigame/moregames.html?LANG=ko"),
        getRequest("/?LANG=en"),
        postRequest("/minigame/board.html", "application/x-www-form-urlencoded",
                    "sgcode=M0084&app_custno=000123456"),
        getRequest("/minigame/board.html?sgcode=M0084"),
    };
    for (const auto& raw : requests) {
        RawResponse response = fetch(raw);
        EXPECT_EQ(response.status, 200) << raw;
        EXPECT_EQ(response.headers["content-type"], "text/html; charset=utf-8") << raw;
        EXPECT_NE(response.body.find("<meta name=\"viewport\""), std::string::npos) << raw;
    }
}

TEST_F(WebContentTest, LanguageQueryChoosesTheText) {
    // The absent texts catch a page that prints both languages although one was asked for.
    struct Case {
        std::string target;
        std::vector<std::string> present, absent;
    };
    // Without LANG the terms page carries both languages, so its first row lists nothing as
    // absent.
    const std::vector<Case> cases = {
        {"/android/Tolka/terms1.html", {"Tolka 이용약관", "Tolka Terms of Service"}, {}},
        {"/android/Tolka/terms1.html?LANG=ko",
         {"Tolka 이용약관", "lang=\"ko\""},
         {"Terms of Service"}},
        {"/android/Tolka/terms1.html?LANG=en", {"Terms of Service", "lang=\"en\""}, {"이용약관"}},
        {"/android/Tolka/terms2.html?LANG=ko", {"개인정보 처리방침"}, {"Privacy Policy"}},
        {"/android/Tolka/terms2.html?LANG=en", {"Privacy Policy"}, {"개인정보"}},
        {"/minigame/moregames.html?LANG=ko",
         {"등불 나룻배", "단추 정원", "Tolka"},
         {"Lantern Ferry"}},
        {"/minigame/moregames.html?LANG=en", {"Lantern Ferry", "Button Garden"}, {"등불"}},
    };
    for (const auto& c : cases) {
        RawResponse response = fetch(getRequest(c.target));
        for (const auto& text : c.present) {
            EXPECT_NE(response.body.find(text), std::string::npos) << c.target << " lacks " << text;
        }
        for (const auto& text : c.absent) {
            EXPECT_EQ(response.body.find(text), std::string::npos) << c.target << " has " << text;
        }
    }
    // Without LANG the board follows the browser's language.
    RawResponse korean = fetch(
        "POST /minigame/board.html HTTP/1.1\r\nHost: x\r\nAccept-Language: ko-KR,ko;q=0.9\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 12\r\n\r\n"
        "sgcode=M0084");
    // The hand-written Content-Length of 12 is the size of sgcode=M0084, 7 and 5 bytes, and must
    // follow any change of that body.
    EXPECT_NE(korean.body.find("Tolka 공지사항"), std::string::npos);
}

// Covers both ways into the page: notices come from the callback, sgcode and app_custno from the
// request body.
TEST_F(WebContentTest, BoardEscapesEverythingItEchoes) {
    notices_ = {{"2026-12-24", "Event <b>soon</b>", "Tap \"here\" & win"}};
    // Once decoded, sgcode is a whole script element, and app_custno starts with a quote and a
    // bracket (%22%3E), which would end an attribute it was printed in.
    RawResponse response =
        fetch(postRequest("/minigame/board.html?LANG=en", "application/x-www-form-urlencoded",
                          "sgcode=%3Cscript%3Ealert(1)%3C%2Fscript%3E&app_custno=%22%3E%3Cimg+src%"
                          "3Dx+onerror%3Dalert(1)%3E"));
    EXPECT_EQ(response.status, 200);
    // The raw forms are checked as well as the escaped ones, since finding escaped text would not
    // rule out a raw copy elsewhere in the page.
    EXPECT_EQ(response.body.find("<script>"), std::string::npos);
    EXPECT_EQ(response.body.find("<img src=x"), std::string::npos);
    EXPECT_EQ(response.body.find("<b>soon"), std::string::npos);
    EXPECT_NE(response.body.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    // The + has become a space here, so form decoding comes before escaping.
    EXPECT_NE(response.body.find("&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"),
              std::string::npos);
    EXPECT_NE(response.body.find("Event &lt;b&gt;soon&lt;/b&gt;"), std::string::npos);
    // The & must be escaped before the quotes; the other way round, &quot; would turn into
    // &amp;quot;.
    EXPECT_NE(response.body.find("Tap &quot;here&quot; &amp; win"), std::string::npos);
    EXPECT_NE(response.body.find("help@example.org"), std::string::npos);
}

TEST_F(WebContentTest, ServesPicturesOfTheFolderOnly) {
    RawResponse picture = fetch(getRequest("/minigame/img/banner_M0091.png"));
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.headers["content-type"], "image/png");
    // Comparing the whole body covers the zero bytes too, at which a copy made as a C string would
    // stop.
    EXPECT_EQ(picture.body, picture_);

    // The first five try to leave the folder: plainly, percent-encoded, with a backslash (%5C) and
    // by an absolute path. The next four exist on disk, so a rule has to refuse them, and the last
    // two name no picture.
    const std::vector<std::string> refused = {
        "/minigame/img/../secret.png",
        "/minigame/img/..%2Fsecret.png",
        "/minigame/img/%2e%2e%2fsecret.png",
        "/minigame/img/..%5Csecret.png",
        "/minigame/img/%2Fetc%2Fpasswd",
        "/minigame/img/sub/inner.png",
        "/minigame/img/.hidden.png",
        "/minigame/img/notes.txt",
        "/minigame/img/link.png",
        "/minigame/img/",
        "/minigame/img/missing.png",
    };
    for (const auto& target : refused) {
        RawResponse response = fetch(getRequest(target));
        // Refused and missing files both answer 404, so the status does not reveal which of them
        // exist.
        EXPECT_EQ(response.status, 404) << target;
        EXPECT_EQ(response.body.find("SECRET"), std::string::npos) << target;
    }
}

TEST_F(WebContentTest, ServesTheBrowserBuildWithItsTypesAndPrecompressedFiles) {
    struct Case {
        std::string raw, contentType, encoding, body;
    };
    const std::string gzip = "Accept-Encoding: gzip, deflate\r\n";
    // tolka.wasm is requested with and without the header, so the header alone decides between the
    // plain and the compressed file.
    const std::vector<Case> cases = {
        {getRequest("/play/"), "text/html; charset=utf-8", "", "<canvas>"},
        {getRequest("/play/tolka.js"), "text/javascript; charset=utf-8", "", "main()"},
        {getRequest("/play/tolka.wasm"), "application/wasm", "", std::string("\0asm-plain", 10)},
        {getRequest("/play/tolka.wasm", gzip), "application/wasm", "gzip", "gzipped-wasm"},
        // no compressed sibling: the plain file, whatever the client accepts
        {getRequest("/play/tolka.js", gzip), "text/javascript; charset=utf-8", "", "main()"},
    };
    for (const auto& c : cases) {
        RawResponse response = fetch(c.raw);
        EXPECT_EQ(response.status, 200) << c.raw;
        // The type describes the unpacked content, so the gzip answer is still application/wasm
        // and names its compression separately.
        EXPECT_EQ(response.headers["content-type"], c.contentType) << c.raw;
        EXPECT_EQ(response.headers["content-encoding"], c.encoding) << c.raw;
        EXPECT_EQ(response.headers["cache-control"], "no-cache") << c.raw;
        EXPECT_EQ(response.body, c.body) << c.raw;
    }
    // The first two files exist, in the client folder and one level above it, so their 404 comes
    // from the rules and not from a missing file.
    for (const char* target : {"/play/notes.txt", "/play/../secret.png", "/play/missing.js"}) {
        EXPECT_EQ(fetch(getRequest(target)).status, 404) << target;
    }
}

TEST_F(WebContentTest, MoreGamesShowsAnIconWhenTheFolderHasOne) {
    // The icon is written after the routes were registered, so a list of pictures taken at that
    // time would miss it.
    write(root_ / "img" / "icon_M0097.png", picture_);
    RawResponse response = fetch(getRequest("/minigame/moregames.html?LANG=en"));
    EXPECT_NE(response.body.find("src=\"http://127.0.0.1:8080/minigame/img/icon_M0097.png\""),
              std::string::npos);
    // The folder has a banner for M0091 but no icon, and the page must not point to a picture that
    // is not there.
    EXPECT_EQ(response.body.find("icon_M0091"), std::string::npos);
}

}  // namespace
}  // namespace tolka::server
