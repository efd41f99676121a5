#include "server/web/WebContent.h"

#include <memory>

#include "server/web/BoardPage.h"
#include "server/web/MoreGamesPage.h"
#include "server/web/PictureFolder.h"
#include "server/web/TermsPages.h"

namespace tolka::server {

void registerWebRoutes(HttpServer& server, const WebOptions& options) {
    server.route("GET", "/android/Tolka/terms1.html", termsOfServicePage);
    server.route("GET", "/android/Tolka/terms2.html", privacyPolicyPage);
    auto moreGames = [page = std::make_shared<MoreGamesPage>(
                          options.pictureDir, options.gameServerBase + kPicturePrefix)](
                         const HttpRequest& request) { return page->render(request); };
    server.route("GET", "/minigame/moregames.html", moreGames);
    // The client opens the web host itself with ?LANG= for its more-games link.
    server.route("GET", "/", moreGames);

    auto board = [notices = options.notices,
                  contact = options.supportContact](const HttpRequest& request) {
        return boardPage(request, notices ? notices() : std::vector<WebNotice>{}, contact);
    };
    server.route("POST", "/minigame/board.html", board);
    server.route("GET", "/minigame/board.html", board);

    auto pictures = std::make_shared<PictureFolder>(options.pictureDir, kPicturePrefix);
    server.routePrefix("GET", kPicturePrefix,
                       [pictures](const HttpRequest& request) { return pictures->serve(request); });
}

}  // namespace tolka::server
