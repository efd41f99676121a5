/*
 * Pins down how the JSON readers convert loosely typed fields and when they return the caller's
 * fallback instead. One shared object holds a value of each awkward kind, and the tables list key
 * and expected result for each reader. The last test covers values that are not objects and text
 * that does not parse.
 */
#include "runtime/json/JsonRead.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

const nlohmann::json reply = nlohmann::json::parse(R"({
    "n": 5, "s": "5", "neg": " -7 ", "f": 5.9, "fs": "0.25", "big": 3000000000,
    "bigs": "1700000000123", "word": "five", "empty": "", "t": true, "f0": false,
    "one": "1", "zero": "0", "yes": "true", "no": "false", "null": null, "arr": [1], "obj": {}
})");

// Text is parsed with surrounding spaces ignored, and fractions are cut towards zero, so 5.9 gives
// 5 and "0.25" gives 0. Numbers too large for an int, such as 3000000000, give the fallback
// instead of wrapping.
TEST(JsonReadTest, IntOfAcceptsNumbersAndNumericText) {
    const struct {
        const char* key;
        int expected;
    } cases[] = {{"n", 5},    {"s", 5},     {"neg", -7},     {"f", 5},    {"fs", 0},
                 {"big", -1}, {"word", -1}, {"empty", -1},   {"t", -1},   {"null", -1},
                 {"arr", -1}, {"obj", -1},  {"missing", -1}, {"bigs", -1}};
    for (const auto& c : cases) EXPECT_EQ(intOf(reply, c.key, -1), c.expected) << c.key;
}

TEST(JsonReadTest, Int64AndNumberOf) {
    EXPECT_EQ(int64Of(reply, "big"), 3000000000);
    EXPECT_EQ(int64Of(reply, "bigs"), 1700000000123);
    EXPECT_DOUBLE_EQ(numberOf(reply, "fs"), 0.25);
    EXPECT_DOUBLE_EQ(numberOf(reply, "f"), 5.9);
    EXPECT_DOUBLE_EQ(numberOf(reply, "word", 0.5), 0.5);
    EXPECT_DOUBLE_EQ(numberOf(reply, "missing", 0.5), 0.5);
}

TEST(JsonReadTest, StringOfAcceptsNumbersAndBooleans) {
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {{"s", "5"},    {"n", "5"},      {"f", "5.9"},  {"big", "3000000000"},
                 {"t", "true"}, {"empty", ""},   {"null", "?"}, {"arr", "?"},
                 {"obj", "?"},  {"missing", "?"}};
    for (const auto& c : cases) EXPECT_EQ(stringOf(reply, c.key, "?"), c.expected) << c.key;
}

TEST(JsonReadTest, BoolOfAcceptsBooleansNumbersAndText) {
    const struct {
        const char* key;
        bool fallback;
        bool expected;
    } cases[] = {{"t", false, true},   {"f0", true, false},      {"n", false, true},
                 {"one", false, true}, {"zero", true, false},    {"yes", false, true},
                 {"no", true, false},  {"word", true, true},     {"word", false, false},
                 {"null", true, true}, {"missing", false, false}};
    for (const auto& c : cases) EXPECT_EQ(boolOf(reply, c.key, c.fallback), c.expected) << c.key;
}

TEST(JsonReadTest, NonObjectsAndBadTextNeverThrow) {
    for (const auto& value : {nlohmann::json(), nlohmann::json(3), nlohmann::json::array({1})}) {
        EXPECT_EQ(intOf(value, "n", 9), 9);
        EXPECT_EQ(stringOf(value, "n", "x"), "x");
        EXPECT_TRUE(boolOf(value, "n", true));
    }
    // A failed parse gives an empty result that tests as false; only a successful one may be
    // dereferenced, as done below.
    EXPECT_FALSE(parseJson("{\"a\":"));
    EXPECT_FALSE(parseJson("<html>error</html>"));
    EXPECT_EQ(intOf(*parseJson(R"({"info":{"errcode":"TRUE"},"a":"12"})"), "a"), 12);
}

}  // namespace
}  // namespace rt
