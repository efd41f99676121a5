/*
 * Builds the HTML of the offerwall in Korean or English. list() shows one card per offer, whose
 * form posts the service, player, offer and language to kCompletePath; completed() answers that
 * post and links back to the list; unknown() covers requests that cannot be tied to a player and
 * an offerwall. The functions hold no state and do not validate service or custno, so the caller
 * does that first; both are HTML-escaped before they enter the page.
 */
#include "server/offerwall/OfferPage.h"

namespace tolka::server {
namespace {

std::string say(PageLanguage language, const std::string& ko, const std::string& en) {
    return language == PageLanguage::Korean ? ko : en;
}

// The name goes in as it is, so it must be a plain literal; the value is escaped because a quote
// in it would end the attribute.
std::string hidden(const char* name, const std::string& value) {
    return std::string("<input type=\"hidden\" name=\"") + name + "\" value=\"" +
           escapeHtml(value) + "\">";
}

// Anything but "tnk" is shown as AdSync, so an unchecked service would get the wrong name.
std::string wallName(const std::string& service) {
    return service == "tnk" ? "TNK" : "AdSync";
}

std::string title(PageLanguage language, const std::string& service) {
    return say(language, "무료 루비", "Free rubies") + " · " + wallName(service);
}

// The link carries the service, the player and the language, since these pages keep no state
// between requests.
std::string backLink(PageLanguage language, const std::string& service, const std::string& custno) {
    return "<p><a href=\"/offerwall?service=" + escapeHtml(service) +
           "&amp;custno=" + escapeHtml(custno) +
           "&amp;LANG=" + (language == PageLanguage::Korean ? "ko" : "en") + "\">" +
           say(language, "다른 오퍼 보기", "See the other offers") + "</a></p>\n";
}

}  // namespace

HttpResponse OfferPage::list(PageLanguage language, const std::string& service,
                             const std::string& custno, const std::vector<OfferSettings>& offers) {
    const std::string lang = language == PageLanguage::Korean ? "ko" : "en";
    std::string body = "<h1>" + escapeHtml(title(language, service)) + "</h1>\n<p class=\"muted\">" +
                       say(language, "ID ", "Player ID ") + escapeHtml(custno) + "</p>\n<p>" +
                       say(language,
                           "오퍼를 완료하면 루비를 드려요. 게임의 충전 창을 닫으면 루비가 보여요.",
                           "Complete an offer to earn rubies. They show in the game once you "
                           "close its charge window.") +
                       "</p>\n";
    for (const OfferSettings& offer : offers) {
        // For an offer of 50 rubies the card reads "+50 rubies" in English.
        body += "<div class=\"card\"><b>" +
                escapeHtml(language == PageLanguage::Korean ? offer.titleKo : offer.titleEn) +
                "</b><br><span class=\"muted\">+" + std::to_string(offer.ruby) +
                say(language, " 루비", " rubies") + "</span>\n<form method=\"post\" action=\"" +
                kCompletePath + "\">" + hidden("service", service) + hidden("custno", custno) +
                hidden("offer", offer.id) + hidden("LANG", lang) + "<button type=\"submit\">" +
                say(language, "완료하기", "Complete") + "</button></form></div>\n";
    }
    return htmlPage(language, title(language, service), body);
}

// offer may be null except with Done::Credited, whose text reads its ruby count.
HttpResponse OfferPage::completed(PageLanguage language, const std::string& service,
                                  const std::string& custno, const OfferSettings* offer,
                                  Done done) {
    std::string text;
    int status = 200;
    // Credited keeps status 200; the other cases tell the client by status as well as by text that
    // nothing was credited: 404 for a missing player, 409 for the rest.
    switch (done) {
        case Done::Credited:
            text = say(language, "완료했어요! 루비 " + std::to_string(offer->ruby) + "개를 드렸어요.",
                       "Done! " + std::to_string(offer->ruby) + " rubies are yours.");
            break;
        case Done::AlreadyDone:
            text = say(language, "이미 완료한 오퍼예요.", "You have completed this offer before.");
            status = 409;
            break;
        case Done::UnknownPlayer:
            text = say(language, "이 ID의 플레이어가 없어요.", "There is no player with this ID.");
            status = 404;
            break;
        case Done::NotPossible:
            text = say(language, "지금은 이 오퍼를 완료할 수 없어요.",
                       "This offer cannot be completed now.");
            status = 409;
            break;
    }
    std::string body = "<h1>" + escapeHtml(title(language, service)) + "</h1>\n<div class=\"card\">";
    if (offer)
        body += "<b>" +
                escapeHtml(language == PageLanguage::Korean ? offer->titleKo : offer->titleEn) +
                "</b><br>";
    body += escapeHtml(text) + "</div>\n" + backLink(language, service, custno);
    HttpResponse response = htmlPage(language, title(language, service), body);
    // Set afterwards, over the status htmlPage gave the response.
    response.status = status;
    return response;
}

HttpResponse OfferPage::unknown(PageLanguage language) {
    // Fixed text, so it goes into the page unescaped.
    const std::string heading = say(language, "무료 루비", "Free rubies");
    HttpResponse response = htmlPage(
        language, heading,
        "<h1>" + heading + "</h1>\n<p>" +
            say(language, "게임의 충전 창에서 다시 열어 주세요.",
                "Please open this page again from the game's charge window.") +
            "</p>\n");
    response.status = 404;
    return response;
}

}  // namespace tolka::server
