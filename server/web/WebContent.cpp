/*
 * Binds the URLs of the web host to their handlers on an HttpServer, the single place where paths
 * and page code meet. The terms pages are plain functions, while the other handlers are lambdas
 * that hold their page object, folder or settings by shared pointer or copy, not by reference to
 * the options.
 */
#include "server/web/WebContent.h"

#include <memory>

#include "server/web/BoardPage.h"
#include "server/web/MoreGamesPage.h"
#include "server/web/FileFolder.h"
#include "server/web/TermsPages.h"

namespace tolka::server {
namespace {

// The browser build: its page, script, WebAssembly and preloaded data. Revalidated on every
// load, so a new build reaches players at once.
FileFolderOptions browserClient() {
    FileFolderOptions options;
    options.types = {{".html", "text/html; charset=utf-8"},
                     {".js", "text/javascript; charset=utf-8"},
                     {".wasm", "application/wasm"},
                     {".data", "application/octet-stream"},
                     {".png", "image/png"},
                     {".ico", "image/x-icon"}};
    // 64 MiB is 67,108,864, which still fits an int while it is multiplied.
    options.maxBytes = 64 * 1024 * 1024;
    options.cacheControl = "no-cache";
    options.indexName = "index.html";
    return options;
}

}  // namespace

void registerWebRoutes(HttpServer& server, const WebOptions& options) {
    server.route("GET", "/android/Tolka/terms1.html", termsOfServicePage);
    server.route("GET", "/android/Tolka/terms2.html", privacyPolicyPage);
    auto moreGames = [page = std::make_shared<MoreGamesPage>(
                          options.pictureDir, options.gameServerBase + kPicturePrefix)](
                         const HttpRequest& request) { return page->render(request); };
    server.route("GET", "/minigame/moregames.html", moreGames);
    // The client opens the web host itself with ?LANG= for its more-games link.
    server.route("GET", "/", moreGames);

    // The notices are fetched anew on each request. An unset function is replaced by an empty
    // list, because calling an empty std::function throws.
    auto board = [notices = options.notices,
                  contact = options.supportContact](const HttpRequest& request) {
        return boardPage(request, notices ? notices() : std::vector<WebNotice>{}, contact);
    };
    server.route("POST", "/minigame/board.html", board);
    server.route("GET", "/minigame/board.html", board);

    auto pictures =
        std::make_shared<FileFolder>(options.pictureDir, kPicturePrefix, FileFolder::pictures());
    server.routePrefix("GET", kPicturePrefix,
                       [pictures](const HttpRequest& request) { return pictures->serve(request); });

    // Without a client folder the prefix is not registered at all.
    if (!options.clientDir.empty()) {
        auto client = std::make_shared<FileFolder>(options.clientDir, kClientPrefix, browserClient());
        server.routePrefix("GET", kClientPrefix,
                           [client](const HttpRequest& request) { return client->serve(request); });
    }
}

}  // namespace tolka::server
