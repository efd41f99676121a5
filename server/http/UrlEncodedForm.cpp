/*
 * Decodes a url-encoded form into a map, one field at a time, cutting each off the front of the
 * text. Names and values are split at the raw separators first and unescaped after, so an escaped
 * & or = stays data. On failure the fields decoded so far remain in the map.
 */
#include "server/http/UrlEncodedForm.h"

namespace tolka::server {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends the decoded text to out; false on a broken escape.
bool unescape(std::string_view text, std::string& out) {
    out.reserve(out.size() + text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c != '%') {
            out += c;
        } else {
            // Both digits must be there: "%4" fails, while "%4a" gives 4 * 16 + 10 = 74, 'J'.
            if (i + 2 >= text.size()) return false;
            const int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return false;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    return true;
}

}  // namespace

bool decodeUrlEncodedForm(std::string_view text, std::map<std::string, std::string>& fields) {
    std::string name;
    while (!text.empty()) {
        const std::size_t end = text.find('&');
        const std::string_view field = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (field.empty()) continue;  // "a=1&&b=2"
        const std::size_t equals = field.find('=');
        // Only the first = splits, so "a=b=c" gives "b=c"; a field without one fails the form.
        if (equals == std::string_view::npos) return false;
        name.clear();
        if (!unescape(field.substr(0, equals), name)) return false;
        std::string& value = fields[name];
        // A repeated name keeps its last value.
        value.clear();
        if (!unescape(field.substr(equals + 1), value)) return false;
    }
    return true;
}

}  // namespace tolka::server
