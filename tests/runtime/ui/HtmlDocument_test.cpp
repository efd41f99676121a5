#include "runtime/ui/HtmlDocument.h"

#include <gtest/gtest.h>

namespace {

using rt::HtmlBlock;
using rt::HtmlDocument;
using Kind = HtmlBlock::Kind;

std::string describe(const HtmlDocument& doc) {
    std::string out;
    for (const HtmlBlock& b : doc.blocks) {
        const char* kind = b.kind == Kind::Heading1   ? "h1"
                           : b.kind == Kind::Heading2 ? "h2"
                           : b.kind == Kind::Heading3 ? "h3"
                           : b.kind == Kind::ListItem ? "li"
                           : b.kind == Kind::Rule     ? "hr"
                                                      : "p";
        out += std::string(kind);
        if (b.kind == Kind::ListItem) {
            out += std::to_string(b.depth) + "#" + std::to_string(b.number);
        }
        out += "[" + b.text + "]";
    }
    return out;
}

// Each page reads as a list of blocks: kind, for list items depth and number, then the text.
TEST(HtmlDocument, ReadsTheBlocksOfAPage) {
    struct Case {
        const char* html;
        const char* blocks;
    };
    const Case cases[] = {
        {"<h1>Terms</h1><h2>1. Purpose</h2><h4>Small</h4><p>Text</p>",
         "h1[Terms]h2[1. Purpose]h3[Small]p[Text]"},
        // Whitespace collapses, inline markup flows, a break is kept, ends are trimmed.
        {"<p>  one\n\t two <b>bold</b>,<a href='x'>link</a> <br>  next  line </p>",
         "p[one two bold,link\nnext line]"},
        {"<ul><li>a</li><li>b<ol><li>x</li><li><p>y</p></li></ol></li></ul><p>after</p>",
         "li1#0[a]li1#0[b]li2#1[x]li2#2[y]p[after]"},
        // Text outside any element, around a rule, and a div inside a paragraph's place.
        {"loose<hr>more<div>inner</div>tail", "p[loose]hr[]p[more]p[inner]p[tail]"},
        {"<p>&amp; &lt;b&gt; &quot;q&quot; &#39;s &#44032;&#xAC01; caf&eacute; &unknown; & x</p>",
         "p[& <b> \"q\" 's 가각 caf&eacute; &unknown; & x]"},
        // Nothing of scripts, styles, comments or the doctype reaches the text; a stray end tag
        // closes nothing; a '<' that begins no tag is text; an unended tag ends the page.
        {"<!DOCTYPE html><style>p{color:red}</style><script>document.write('<p>no</p>')"
         "</SCRIPT><!-- <p>hidden</p> --><p>1 < 2</p></li></p><p>kept<img src='a>b'",
         "p[1 < 2]p[kept]"},
        {"<p>한국어 문단과 English words</p>", "p[한국어 문단과 English words]"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(HtmlDocument::parse(c.html)), c.blocks) << c.html;
}

TEST(HtmlDocument, TakesTheTitleFromTheHead) {
    const HtmlDocument doc = HtmlDocument::parse(
        "<html lang=\"en\"><head><meta charset=\"utf-8\"><title> Tolka &amp; you </title>"
        "<style>h1{}</style></head><body><section lang=\"en\"><h1>Tolka</h1></section></body>");
    EXPECT_EQ(doc.title, "Tolka & you");
    EXPECT_EQ(describe(doc), "h1[Tolka]");
}

}  // namespace
