#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// Opens addresses in the desktop browser, by GET or as an auto-submitting form POST.
class Browser {
  public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // Opens with xdg-open; store links become a web search.
    Browser();
    // Removes the form pages written by this browser.
    ~Browser();
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;

    // The program that opens an address or a file, followed by it as the last argument
    // (default {"xdg-open"}).
    void setOpener(std::vector<std::string> argv) { opener_ = std::move(argv); }
    // Address that a store id is appended to (percent-encoded) for "market://details?id=" links.
    void setStoreSearch(std::string prefix) { storeSearch_ = std::move(prefix); }
    // Directory of the form pages (default $XDG_RUNTIME_DIR, else the temp directory).
    void setPageDirectory(std::filesystem::path directory) {
        pageDirectory_ = std::move(directory);
    }

    // Opens url; false when it is neither http(s) nor a store link, or no opener could start.
    bool open(const std::string& url);
    // Opens url as a POST of the fields through a private auto-submitting page.
    bool openPost(const std::string& url, const Fields& fields);

    // The web address opened for url: store links become a web search; "" when refused.
    std::string resolve(const std::string& url) const;
    // The auto-submitting HTML page that POSTs the fields to url, everything escaped.
    static std::string formPage(const std::string& url, const Fields& fields);
    // Text made safe inside HTML text and double- or single-quoted attributes.
    static std::string htmlEscape(std::string_view text);

  private:
    bool launch(const std::string& target);

    std::vector<std::string> opener_;
    std::string storeSearch_;
    std::filesystem::path pageDirectory_;
    std::vector<std::filesystem::path> pages_;
};

}  // namespace rt
