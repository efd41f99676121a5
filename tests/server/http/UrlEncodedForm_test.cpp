/*
 * Pins down decodeUrlEncodedForm with two tables of request bodies: those it must accept, each
 * with the exact map expected, and those it must refuse by returning false.
 */
#include "server/http/UrlEncodedForm.h"

#include <gtest/gtest.h>

namespace tolka::server {
namespace {

using Fields = std::map<std::string, std::string>;

TEST(UrlEncodedFormTest, DecodesFieldsAsPhonesSendThem) {
    struct Case {
        std::string body;
        Fields fields;
    };
    // A repeated name keeps its last value, so dup=x&dup=y+z gives "y z". Empty pieces between
    // ampersands add no field, while "empty=" adds one with an empty value. The NUL row passes
    // length 2 because a plain literal would end at the zero byte.
    const std::vector<Case> cases = {
        {"", {}},
        {"myObject=%7B%22info%22%3A1%7D", {{"myObject", R"({"info":1})"}}},
        {"nick=%EB%94%B8%EA%B8%B0+%EC%99%95", {{"nick", "딸기 왕"}}},  // UTF-8, + for space
        {"a=1&dup=x&dup=y+z&empty=", {{"a", "1"}, {"dup", "y z"}, {"empty", ""}}},
        {"a=1&&b=2&", {{"a", "1"}, {"b", "2"}}},
        {"a%20b=c%3d", {{"a b", "c="}}},   // names are decoded too, either case of hex
        {"eq=a=b", {{"eq", "a=b"}}},         // only the first "=" splits
        {"nul=%00x", {{"nul", std::string("\0x", 2)}}},
    };
    for (const auto& c : cases) {
        Fields fields;
        EXPECT_TRUE(decodeUrlEncodedForm(c.body, fields)) << c.body;
        EXPECT_EQ(fields, c.fields) << c.body;
    }
}

TEST(UrlEncodedFormTest, RefusesBrokenFields) {
    // One bad piece refuses the whole body, as "a=1&b" shows.
    for (const std::string body : {"myObject", "a=1&b", "a=%", "a=%4", "a=%zz", "%zz=1", "a=%g0"}) {
        Fields fields;
        // What a refused body leaves in fields is not checked.
        EXPECT_FALSE(decodeUrlEncodedForm(body, fields)) << body;
    }
}

}  // namespace
}  // namespace tolka::server
