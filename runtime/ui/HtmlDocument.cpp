/*
 * Turns HTML into a title and a flat list of text blocks in one pass from front to back. run()
 * alternates between text(), which decodes character references and feeds put(), and markup(),
 * which reads one tag and returns where to go on. put() collapses whitespace into buffer_, and
 * flush() makes a block of the buffer. The stacks open_ and lists_ hold the block elements and
 * lists still open and give a block its kind, number and depth, so the buffer has to be flushed
 * before either stack changes.
 */
#include "runtime/ui/HtmlDocument.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace rt {

namespace {

using Kind = HtmlBlock::Kind;

// Tests ASCII only, so no byte of a multi-byte UTF-8 character matches and put() can work byte by
// byte.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Where `needle` (lower case) starts in html at or after from, ignoring case; npos if nowhere.
std::size_t findNoCase(std::string_view html, std::string_view needle, std::size_t from) {
    // The sum on the left avoids an unsigned subtraction that would wrap when the needle is longer
    // than the text.
    for (std::size_t i = from; i + needle.size() <= html.size(); ++i) {
        bool same = true;
        for (std::size_t k = 0; k < needle.size() && same; ++k)
            same = lower(html[i + k]) == needle[k];
        if (same) return i;
    }
    return std::string_view::npos;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    // Zero, surrogates and values past the Unicode range become U+FFFD, so the output stays valid
    // UTF-8.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+AC00 takes this branch and becomes the bytes EA B0 80.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The text of one character reference without its '&' and ';' ("amp", "#39", "#xAC00").
std::optional<std::string> entity(std::string_view name) {
    // "nbsp" maps to a plain space, which put() then collapses like other whitespace.
    static constexpr std::pair<std::string_view, std::uint32_t> NAMED[] = {
        {"amp", '&'},      {"lt", '<'},       {"gt", '>'},      {"quot", '"'},
        {"apos", '\''},    {"nbsp", ' '},     {"middot", 0xB7}, {"copy", 0xA9},
        {"reg", 0xAE},     {"hellip", 0x2026}, {"ndash", 0x2013}, {"mdash", 0x2014},
        {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C}, {"rdquo", 0x201D},
        {"bull", 0x2022},  {"times", 0xD7}};
    std::string out;
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        // Eight digits at most keep cp from overflowing 32 bits: the largest values are 0xFFFFFFFF
        // and 99999999.
        if (digits.empty() || digits.size() > 8) return std::nullopt;
        std::uint32_t cp = 0;
        for (char c : digits) {
            int d = c >= '0' && c <= '9'              ? c - '0'
                    : hex && lower(c) >= 'a' && lower(c) <= 'f' ? lower(c) - 'a' + 10
                                                             : -1;
            if (d < 0) return std::nullopt;
            cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
        }
        appendUtf8(out, cp);
        return out;
    }
    for (const auto& [known, cp] : NAMED) {
        if (known == name) {
            appendUtf8(out, cp);
            return out;
        }
    }
    // An unknown name yields nothing, and text() then keeps the reference as it was written.
    return std::nullopt;
}

// Elements whose content is never text of the page: it is skipped unread.
bool isOpaque(std::string_view tag) {
    static constexpr std::string_view OPAQUE[] = {"script", "style",  "template", "svg",
                                                  "math",   "iframe", "object",   "canvas",
                                                  "select", "textarea"};
    return std::find(std::begin(OPAQUE), std::end(OPAQUE), tag) != std::end(OPAQUE);
}

// Elements that begin and end a block of text.
bool isBlock(std::string_view tag) {
    static constexpr std::string_view BLOCKS[] = {
        "p",       "div",   "section", "article",    "header", "footer", "nav",
        "main",    "aside", "blockquote", "pre",     "address", "figure", "figcaption",
        "table",   "tr",    "dl",      "dt",         "dd",     "form",   "fieldset",
        "body",    "html",  "ul",      "ol",         "li",     "h1",     "h2",
        "h3",      "h4",    "h5",      "h6",         "center", "caption"};
    return std::find(std::begin(BLOCKS), std::end(BLOCKS), tag) != std::end(BLOCKS);
}

// Levels h3 to h6 share one kind, and a block element without a look of its own counts as a
// paragraph.
Kind kindOf(std::string_view tag) {
    if (tag == "h1") return Kind::Heading1;
    if (tag == "h2") return Kind::Heading2;
    if (tag.size() == 2 && tag[0] == 'h' && tag[1] >= '3' && tag[1] <= '6') return Kind::Heading3;
    if (tag == "li") return Kind::ListItem;
    return Kind::Paragraph;
}

// Good for one run(), which moves the document out; it only views the html, which must outlive it.
class Reader {
  public:
    explicit Reader(std::string_view html) : html_(html) {}

    HtmlDocument run() {
        std::size_t i = 0;
        while (i < html_.size()) {
            const std::size_t lt = html_.find('<', i);
            text(html_.substr(i, lt == std::string_view::npos ? std::string_view::npos : lt - i));
            if (lt == std::string_view::npos) break;
            i = markup(lt);
        }
        // Text after the last tag, or in an element never closed, still becomes a block.
        flush();
        return std::move(doc_);
    }

  private:
    // A block element still open. The number is 0 except for an item of an ordered list; the depth
    // counts the lists open around it, so an item of a list inside another has 2.
    struct Open {
        std::string tag;
        Kind kind;
        int number;
        int depth;
    };

    // Reads the markup at `lt` and returns where the text after it starts.
    std::size_t markup(std::size_t lt) {
        // A comment runs to its "-->", whatever tags stand inside it; one never ended takes the
        // rest of the page.
        if (html_.compare(lt, 4, "<!--") == 0) {
            const std::size_t end = html_.find("-->", lt + 4);
            return end == std::string_view::npos ? html_.size() : end + 3;
        }
        std::size_t i = lt + 1;
        const bool closing = i < html_.size() && html_[i] == '/';
        if (closing) ++i;
        // Doctypes and processing instructions are passed over and leave the text being gathered
        // unbroken.
        if (i < html_.size() && (html_[i] == '!' || html_[i] == '?')) return afterTag(i);
        std::string tag;
        while (i < html_.size() && isNameChar(html_[i])) tag += lower(html_[i++]);
        if (tag.empty()) {
            // A '<' that starts no tag is text.
            text("<");
            // Goes on just after the '<', so "3 < 4" comes out whole.
            return lt + 1;
        }
        const std::size_t next = afterTag(i);
        // End tags are handled first, so a stray "</script>" is dropped and does not start
        // skipping content.
        if (closing) {
            close(tag);
            return next;
        }
        if (tag == "title") return readTitle(next);
        if (isOpaque(tag)) return skipContent(tag, next);
        open(tag);
        return next;
    }

    // Just past the '>' that ends a tag begun before i, minding quoted attribute values.
    std::size_t afterTag(std::size_t i) const {
        // Holds the quote character while inside a value, so the '>' in title="a > b" does not end
        // the tag.
        char quote = 0;
        for (; i < html_.size(); ++i) {
            const char c = html_[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return i + 1;
            }
        }
        return html_.size();
    }

    // Finds the end tag of an element whose content is not read as markup. contentEnd receives
    // where the content stops, and the result is where reading resumes; with no end tag both are
    // the end of the page.
    std::size_t closingTagEnd(std::string_view tag, std::size_t from, std::size_t& contentEnd) {
        const std::string needle = "</" + std::string(tag);
        contentEnd = findNoCase(html_, needle, from);
        if (contentEnd == std::string_view::npos) {
            contentEnd = html_.size();
            return html_.size();
        }
        return afterTag(contentEnd + needle.size());
    }

    std::size_t skipContent(std::string_view tag, std::size_t from) {
        std::size_t contentEnd = 0;
        return closingTagEnd(tag, from, contentEnd);
    }

    std::size_t readTitle(std::size_t from) {
        std::size_t contentEnd = 0;
        const std::size_t next = closingTagEnd("title", from, contentEnd);
        // The title borrows buffer_ so that it gets the same decoding and collapsing as other
        // text; body text gathered so far is set aside and put back.
        std::string saved = std::move(buffer_);
        buffer_.clear();
        pendingSpace_ = false;
        text(html_.substr(from, contentEnd - from));
        // The first title with any text wins.
        if (doc_.title.empty()) doc_.title = trimmed(buffer_);
        buffer_ = std::move(saved);
        return next;
    }

    void open(const std::string& tag) {
        if (tag == "br") {
            buffer_ += '\n';
            pendingSpace_ = false;
            return;
        }
        if (tag == "hr") {
            flush();
            doc_.blocks.push_back({Kind::Rule, "", 0, 0});
            return;
        }
        if (tag == "td" || tag == "th") {
            // Keeps neighbouring cells apart: a row with cells A and B reads "A B", as the row is
            // the block and the cells are not.
            pendingSpace_ = true;
            return;
        }
        if (!isBlock(tag)) return;
        // The text so far belongs to the elements open before this one.
        flush();
        if (tag == "ul" || tag == "ol") lists_.push_back(tag == "ol" ? 1 : 0);
        int number = 0;
        // The stored number is used and then advanced: the items of an ordered list get 1, 2, 3,
        // while a bullet list stays at 0.
        if (tag == "li" && !lists_.empty() && lists_.back() > 0) number = lists_.back()++;
        open_.push_back({tag, kindOf(tag), number, static_cast<int>(lists_.size())});
    }

    void close(const std::string& tag) {
        if (!isBlock(tag)) return;
        // Searches from the innermost element outwards, so an end tag closes the nearest one of
        // its name.
        const auto it = std::find_if(open_.rbegin(), open_.rend(),
                                     [&tag](const Open& o) { return o.tag == tag; });
        if (it == open_.rend()) return;  // a stray end tag closes nothing
        // Must come before the stacks shrink, or the last text would lose its list item or
        // heading.
        flush();
        // The index of the matched element. With body, ul, li open, closing ul gives 2 - 1 = 1:
        // the unclosed li goes too, and body stays.
        const auto keep = static_cast<std::size_t>(open_.rend() - it) - 1;
        // Each list among the elements dropped takes its counter with it, keeping lists_ in step
        // with open_.
        for (std::size_t n = keep; n < open_.size(); ++n)
            if (open_[n].tag == "ul" || open_[n].tag == "ol")
                if (!lists_.empty()) lists_.pop_back();
        open_.resize(keep);
    }

    void text(std::string_view raw) {
        std::size_t i = 0;
        while (i < raw.size()) {
            const char c = raw[i];
            if (c == '&') {
                const std::size_t semi = raw.find(';', i + 1);
                // Bounds a reference to 11 characters between '&' and ';', so a lone '&' does not
                // pair with a distant semicolon.
                if (semi != std::string_view::npos && semi - i <= 12) {
                    if (auto decoded = entity(raw.substr(i + 1, semi - i - 1))) {
                        for (char d : *decoded) put(d);
                        i = semi + 1;
                        continue;
                    }
                }
            }
            put(c);
            ++i;
        }
    }

    void put(char c) {
        if (isSpace(c)) {
            pendingSpace_ = true;
            return;
        }
        // A run of whitespace becomes one space, written only once more text follows, and none at
        // the start of a block or line.
        if (pendingSpace_ && !buffer_.empty() && buffer_.back() != '\n') buffer_ += ' ';
        pendingSpace_ = false;
        buffer_ += c;
    }

    static std::string trimmed(const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Spaces and breaks at either end, and spaces before a break, carry nothing.
            if (text[i] == ' ' && (out.empty() || i + 1 == text.size() || text[i + 1] == '\n'))
                continue;
            if (text[i] == '\n' && out.empty()) continue;
            out += text[i];
        }
        while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
        return out;
    }

    // Ends the current block. A buffer with nothing but spaces and breaks adds none, so nested or
    // empty elements leave no blank blocks.
    void flush() {
        std::string text = trimmed(buffer_);
        buffer_.clear();
        pendingSpace_ = false;
        if (text.empty()) return;
        HtmlBlock block{Kind::Paragraph, std::move(text), 0, 0};
        // The innermost heading or list item decides what the text is.
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
            // Paragraph-like elements are looked through: a "p" inside an "li" still gives a list
            // item.
            if (it->kind == Kind::Paragraph) continue;
            block.kind = it->kind;
            block.number = it->number;
            block.depth = it->depth;
            break;
        }
        doc_.blocks.push_back(std::move(block));
    }

    std::string_view html_;
    HtmlDocument doc_;
    std::vector<Open> open_;
    std::vector<int> lists_;  // per open list: the next item's number, 0 for a bullet list
    std::string buffer_;
    bool pendingSpace_ = false;
};

}  // namespace

HtmlDocument HtmlDocument::parse(std::string_view html) {
    return Reader(html).run();
}

}  // namespace rt
