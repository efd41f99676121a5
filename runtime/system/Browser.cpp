/*
 * Turns an address into something the desktop's opener can show. open() maps the address through
 * resolve(), which passes http and https, rewrites store links as a search and refuses the rest
 * with an empty string. openPost() writes the fields into a page and hands over that file's path
 * instead. Both end in launch(), and the written pages gather in pages_ until the destructor
 * removes them.
 */
#include "runtime/system/Browser.h"

#include <unistd.h>

#include <cstdlib>

#include "runtime/net/HttpLoader.h"
#include "runtime/system/Process.h"

namespace rt {

namespace {

constexpr std::string_view kStorePrefix = "market://details?id=";

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool isWebAddress(std::string_view url) {
    return startsWith(url, "http://") || startsWith(url, "https://");
}

std::filesystem::path defaultPageDirectory() {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    // Unset, empty and relative values all fall through to the temp directory.
    if (runtimeDir && runtimeDir[0] == '/') return runtimeDir;
    std::error_code error;
    return std::filesystem::temp_directory_path(error);
}

}  // namespace

Browser::Browser()
    : opener_{"xdg-open"},
      storeSearch_("https://duckduckgo.com/?q="),
      pageDirectory_(defaultPageDirectory()) {}

Browser::~Browser() {
    std::error_code error;
    for (const auto& page : pages_) std::filesystem::remove(page, error);
}

std::string Browser::resolve(const std::string& url) const {
    if (startsWith(url, kStorePrefix)) {
        const std::string id = url.substr(kStorePrefix.size(), url.find('&') - kStorePrefix.size());
        return id.empty() ? "" : storeSearch_ + HttpLoader::urlEncode(id);
    }
    // Addresses come from server data: other schemes could open local files or programs.
    return isWebAddress(url) ? url : "";
}

bool Browser::open(const std::string& url) {
    const std::string address = resolve(url);
    return !address.empty() && launch(address);
}

bool Browser::openPost(const std::string& url, const Fields& fields) {
    if (!isWebAddress(url)) return false;
    // mkstemps overwrites the six X in place, so path holds the real file name afterwards; the 5
    // passed to it is the length of ".html".
    std::string path = (pageDirectory_ / "tolka-post-XXXXXX.html").string();
    const int fd = mkstemps(path.data(), 5);  // private: mode 0600
    if (fd < 0) return false;
    const std::string page = formPage(url, fields);
    bool ok = ::write(fd, page.data(), page.size()) == static_cast<ssize_t>(page.size());
    // close stands to the left of && so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(path.c_str());
        return false;
    }
    // Recorded before launching, so the page is removed later even when no opener starts.
    pages_.push_back(path);
    return launch(path);
}

bool Browser::launch(const std::string& target) {
    if (opener_.empty()) return false;
    std::vector<std::string> argv = opener_;
    argv.push_back(target);
    return Process::launch(argv);
}

// Looks at each input character once, so the ampersands it writes are not escaped again: "a&b"
// becomes "a&amp;b".
std::string Browser::htmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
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
                out.push_back(c);
        }
    }
    return out;
}

std::string Browser::formPage(const std::string& url, const Fields& fields) {
    std::string page =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title></title></head>\n"
        "<body onload=\"document.forms[0].submit()\">\n<form method=\"post\" action=\"" +
        htmlEscape(url) + "\">\n";
    for (const auto& [name, value] : fields) {
        page += "<input type=\"hidden\" name=\"" + htmlEscape(name) + "\" value=\"" +
                htmlEscape(value) + "\">\n";
    }
    page +=
        "<noscript><button type=\"submit\">&#9654;</button></noscript>\n</form></body></html>\n";
    return page;
}

}  // namespace rt
