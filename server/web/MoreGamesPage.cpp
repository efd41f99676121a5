/*
 * Lists the studio catalogue as a page of cards, in catalogue order. The picture folder is checked
 * on every render, so an icon added later appears on the next request.
 */
#include "server/web/MoreGamesPage.h"

#include <system_error>

#include "server/web/Html.h"
#include "server/web/StudioGames.h"

namespace tolka::server {

MoreGamesPage::MoreGamesPage(std::filesystem::path pictureDir, std::string pictureBase)
    : pictureDir_(std::move(pictureDir)), pictureBase_(std::move(pictureBase)) {}

HttpResponse MoreGamesPage::render(const HttpRequest& request) const {
    const bool korean = pageLanguage(request) == PageLanguage::Korean;
    const std::string title = korean ? "Tolka 팀의 다른 게임" : "More games from the Tolka team";
    std::string body = "<h1>" + title + "</h1>\n";
    for (const auto& game : studioGames()) {
        const std::string& name = korean ? game.nameKo : game.nameEn;
        const std::string status = game.released ? (korean ? "지금 만나 보세요" : "Out now")
                                                 : (korean ? "출시 예정" : "Coming soon");
        const std::string icon = "icon_" + game.code + ".png";
        std::error_code error;
        // The overload taking an error code does not throw, so a missing or unreadable folder
        // leads to the letter badge. The code is not examined further.
        const bool hasIcon =
            !pictureDir_.empty() && std::filesystem::is_regular_file(pictureDir_ / icon, error);
        body += "<div class=\"card\">";
        if (hasIcon) {
            body +=
                "<img class=\"badge\" alt=\"\" src=\"" + escapeHtml(pictureBase_ + icon) + "\">";
        } else {
            // The letter is the first byte of the English name. A Korean name would be cut inside
            // a multi-byte character. The colour is inserted unescaped because it comes from the
            // fixed catalogue.
            body += "<span class=\"badge\" style=\"background:" + game.colour + "\">" +
                    escapeHtml(game.nameEn.substr(0, 1)) + "</span>";
        }
        // The badge floats left, so the blurb clears it to start below.
        body += "<b>" + escapeHtml(name) + "</b><br><span class=\"muted\">" + status +
                "</span><p style=\"clear:both\">" +
                escapeHtml(korean ? game.blurbKo : game.blurbEn) + "</p></div>\n";
    }
    return htmlPage(korean ? PageLanguage::Korean : PageLanguage::English, title, body);
}

}  // namespace tolka::server
