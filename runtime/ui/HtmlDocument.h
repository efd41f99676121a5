#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

// One block of a page's text, in reading order.
struct HtmlBlock {
    enum class Kind { Heading1, Heading2, Heading3, Paragraph, ListItem, Rule };
    Kind kind = Kind::Paragraph;
    std::string text;  // UTF-8, whitespace collapsed; '\n' where the page broke a line
    int number = 0;    // a list item's number in an ordered list, 0 for a bullet
    int depth = 0;     // how many lists the item lies in
};

// The readable text of a simple HTML page: headings, paragraphs, list items and rules. It reads
// markup as plain structure and nothing else: scripts, styles, forms and embedded content are
// dropped unread, and no address in the page is ever followed.
struct HtmlDocument {
    std::string title;  // the head's title
    std::vector<HtmlBlock> blocks;

    static HtmlDocument parse(std::string_view html);
};

}  // namespace rt
