/*
 * Builds the notice board as one HTML page in the reader's language. boardPage reads the game id
 * and customer number from the request, looks the id up in the studio catalogue for a display
 * name, then stacks one card per notice between the heading and the contact line. Notices keep the
 * order of the vector passed in.
 */
#include "server/web/BoardPage.h"

#include "server/web/Html.h"
#include "server/web/StudioGames.h"

namespace tolka::server {
namespace {

// The form of the POST, else the query of a plain visit.
std::string field(const HttpRequest& request, const std::string& name) {
    // A form field that is present but empty still wins over the query.
    if (auto it = request.form.find(name); it != request.form.end()) return it->second;
    if (auto it = request.query.find(name); it != request.query.end()) return it->second;
    return {};
}

WebNotice welcome(bool korean) {
    if (korean) {
        return {"", "Tolka에 오신 것을 환영합니다",
                "새 소식과 점검 안내가 이곳에 올라옵니다. 즐거운 게임 되세요!"};
    }
    return {"", "Welcome to Tolka",
            "News and maintenance notices will appear here. Have fun playing!"};
}

std::string noticeCard(const WebNotice& notice) {
    std::string card = "<div class=\"card\"><b>" + escapeHtml(notice.title) + "</b>";
    if (!notice.date.empty())
        card += " <span class=\"muted\">" + escapeHtml(notice.date) + "</span>";
    return card + "<p>" + escapeHtml(notice.text) + "</p></div>\n";
}

}  // namespace

HttpResponse boardPage(const HttpRequest& request, const std::vector<WebNotice>& notices,
                       const std::string& supportContact) {
    const bool korean = pageLanguage(request) == PageLanguage::Korean;
    const std::string code = field(request, "sgcode");
    const std::string custno = field(request, "app_custno");
    const StudioGame* game = findStudioGame(code);
    // An id missing from the catalogue is shown as it came, and an empty one falls back to "Tolka"
    // in the title.
    const std::string gameName = game != nullptr ? (korean ? game->nameKo : game->nameEn) : code;

    // The title stays unescaped here because htmlPage escapes it for the title element, while the
    // heading below escapes its own copy.
    const std::string title =
        (gameName.empty() ? std::string("Tolka") : gameName) + (korean ? " 공지사항" : " notices");
    std::string body = "<h1>" + escapeHtml(title) + "</h1>\n";
    if (!custno.empty()) {
        body += std::string("<p class=\"muted\">") + (korean ? "내 ID: " : "My ID: ") +
                escapeHtml(custno) + "</p>\n";
    }
    // An empty board gets the welcome card, so the page is not left blank.
    if (notices.empty()) body += noticeCard(welcome(korean));
    for (const auto& notice : notices) body += noticeCard(notice);
    if (!supportContact.empty()) {
        body += std::string("<p class=\"muted\">") + (korean ? "문의: " : "Contact: ") +
                escapeHtml(supportContact) +
                (korean ? " (내 ID를 함께 알려 주세요)" : " (please include your ID)") + "</p>\n";
    }
    return htmlPage(korean ? PageLanguage::Korean : PageLanguage::English, title, body);
}

}  // namespace tolka::server
