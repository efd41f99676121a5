/*
 * Supplies the shared frame and text handling for the web pages. A page picks its language from
 * the request, escapes the values it inserts, assembles a body and passes it to htmlPage, which
 * adds the head, the style sheet and the closing tags.
 */
#include "server/web/Html.h"

namespace tolka::server {
namespace {

// Pasted unescaped into the style element. The card, badge and muted classes are used by the page
// builders, so renaming one here means changing them as well.
constexpr const char* kStyle = R"(
body{margin:0;padding:16px;font-family:sans-serif;font-size:16px;line-height:1.6;color:#333;
background:#fff8ee;word-break:keep-all;overflow-wrap:anywhere}
h1{font-size:22px;color:#d9534f;margin:8px 0 16px}
h2{font-size:18px;color:#b5651d;margin:24px 0 8px}
p,li{margin:6px 0}
nav a{display:inline-block;margin-right:12px;color:#b5651d}
.card{background:#fff;border-radius:12px;padding:12px 14px;margin:12px 0;
box-shadow:0 1px 3px rgba(0,0,0,.15)}
.badge{display:inline-block;width:48px;height:48px;border-radius:12px;color:#fff;
font-size:24px;font-weight:bold;text-align:center;line-height:48px;float:left;margin-right:12px}
.muted{color:#888;font-size:14px}
)";

}  // namespace

// Each input character is handled once, so the ampersands it adds are not escaped again: "a<b"
// becomes "a&lt;b". Calling it twice on the same text would show the entities to the reader. UTF-8
// bytes pass through unchanged.
std::string escapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::optional<PageLanguage> requestedLanguage(const HttpRequest& request) {
    auto it = request.query.find("LANG");
    if (it == request.query.end()) return std::nullopt;
    if (it->second == "ko") return PageLanguage::Korean;
    if (it->second == "en") return PageLanguage::English;
    return std::nullopt;
}

PageLanguage pageLanguage(const HttpRequest& request) {
    if (auto language = requestedLanguage(request)) return *language;
    auto it = request.headers.find("accept-language");
    // Only the start of the header counts: "ko-KR,ko;q=0.9" selects Korean, while "en-US,ko;q=0.8"
    // selects English.
    if (it != request.headers.end() && it->second.rfind("ko", 0) == 0) {
        return PageLanguage::Korean;
    }
    return PageLanguage::English;
}

// The title is escaped here and must arrive as plain text. The body goes in untouched, so its
// caller must have escaped any values in it.
HttpResponse htmlPage(PageLanguage language, const std::string& title, const std::string& body) {
    const char* code = language == PageLanguage::Korean ? "ko" : "en";
    HttpResponse response = HttpResponse::html(
        std::string("<!DOCTYPE html>\n<html lang=\"") + code +
        "\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
        escapeHtml(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n" + body +
        "</body>\n</html>\n");
    // A browser may store the page but must check with the server before showing it again.
    response.headers.emplace_back("Cache-Control", "no-cache");
    return response;
}

}  // namespace tolka::server
