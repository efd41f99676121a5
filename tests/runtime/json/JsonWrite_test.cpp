#include "runtime/json/JsonWrite.h"

#include <gtest/gtest.h>

#include "runtime/json/JsonRead.h"

namespace rt {
namespace {

TEST(JsonWriteTest, WritesCompactTextThatReadsBack) {
    const nlohmann::json envelope = {{"info", {{"flag", "load"}, {"ucode", "000123456"}}},
                                     {"value", {{"nick", "딸기|a"}}}};
    const std::string text = writeJson(envelope);
    EXPECT_EQ(text, R"({"info":{"flag":"load","ucode":"000123456"},"value":{"nick":"딸기|a"}})");
    EXPECT_EQ(parseJson(text), envelope);
}

TEST(JsonWriteTest, InvalidUtf8IsReplacedInsteadOfThrowing) {
    // The first two bytes of a three-byte Hangul syllable, as a byte-wise cut leaves them.
    const nlohmann::json value = {{"nick", std::string("ab\xEB\x94")}};
    std::string text;
    ASSERT_NO_THROW(text = writeJson(value));
    EXPECT_EQ(text, "{\"nick\":\"ab\xEF\xBF\xBD\"}");
}

}  // namespace
}  // namespace rt
