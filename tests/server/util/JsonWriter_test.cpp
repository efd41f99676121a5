#include "server/util/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace tolka::server::test {
namespace {

// What a reader gets back from the written text, which must parse.
std::string writtenBack(std::string_view text) {
    JsonWriter out;
    out.beginArray().value(text).endArray();
    auto parsed = nlohmann::json::parse(out.text());
    return parsed[0].get<std::string>();
}

TEST(JsonWriter, TextReadsBackAsWrittenAndBrokenUtf8BecomesReplacementCharacters) {
    std::string controls;
    for (int c = 0; c < 0x20; ++c) controls += static_cast<char>(c);
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string written, readBack;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {R"(say "hi" \ bye /)", R"(say "hi" \ bye /)"},
        {controls, controls},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"\x7F and \xC2\x85", "\x7F and \xC2\x85"},       // DEL and a C1 control are JSON text
        {"딸기 왕 🍓", "딸기 왕 🍓"},                       // two-, three- and four-byte forms
        {"\xFF", fffd},                                   // never a UTF-8 byte
        {"ab\x80", "ab" + fffd},                          // a continuation byte alone
        {"\xEB\x94", fffd + fffd},                        // a character cut short at the end
        {"\xEB\x94x", fffd + fffd + "x"},                 // ... and in the middle
        {"\xC0\xAF", fffd + fffd},                        // overlong "/"
        {"\xE0\x80\xAF", fffd + fffd + fffd},             // overlong, three bytes
        {"\xED\xA0\x80", fffd + fffd + fffd},             // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // past U+10FFFF
        {"\"\xFF\\", "\"" + fffd + "\\"},                 // escapes beside a broken byte
    };
    for (const auto& c : cases) EXPECT_EQ(writtenBack(c.written), c.readBack) << c.written;

    // Keys are escaped the same way.
    JsonWriter out;
    out.beginObject().member("a\"\n\xFF", 1).endObject();
    EXPECT_EQ(nlohmann::json::parse(out.text()), (nlohmann::json{{"a\"\n" + fffd, 1}}));
}

TEST(JsonWriter, NumbersKeepTheirTypeAndNestingPlacesTheCommas) {
    JsonWriter out;
    out.beginObject()
        .member("min", std::numeric_limits<int64_t>::min())
        .member("max", std::numeric_limits<int64_t>::max())
        .member("unsigned", std::numeric_limits<uint64_t>::max())
        .member("int", -7)
        .member("whole", 2.0)
        .member("zero", 0.0)
        .member("fraction", 0.1)
        .member("large", 1e300)
        .member("infinite", std::numeric_limits<double>::infinity())
        .member("nan", std::nan(""))
        .member("yes", true)
        .key("empty")
        .beginArray()
        .endArray()
        .key("list")
        .beginArray()
        .value(1)
        .beginObject()
        .endObject()
        .beginArray()
        .value("x")
        .null()
        .endArray()
        .raw(R"({"kept":[1,2]})")
        .endArray()
        .key("raw")
        .raw("[3]")
        .endObject();
    auto parsed = nlohmann::json::parse(out.text());
    EXPECT_EQ(
        parsed,
        (nlohmann::json{{"min", std::numeric_limits<int64_t>::min()},
                        {"max", std::numeric_limits<int64_t>::max()},
                        {"unsigned", std::numeric_limits<uint64_t>::max()},
                        {"int", -7},
                        {"whole", 2.0},
                        {"zero", 0.0},
                        {"fraction", 0.1},
                        {"large", 1e300},
                        {"infinite", nullptr},
                        {"nan", nullptr},
                        {"yes", true},
                        {"empty", nlohmann::json::array()},
                        {"list", {1, nlohmann::json::object(), {"x", nullptr}, {{"kept", {1, 2}}}}},
                        {"raw", {3}}}));
    // A whole double stays a floating-point number for readers that tell them apart.
    EXPECT_TRUE(parsed["whole"].is_number_float());
    EXPECT_TRUE(parsed["zero"].is_number_float());
    EXPECT_TRUE(parsed["int"].is_number_integer());
}

}  // namespace
}  // namespace tolka::server::test
