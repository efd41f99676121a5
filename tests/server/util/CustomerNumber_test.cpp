/*
 * Pins the nine-digit text form of a customer number, its strict parsing and the picture path
 * derived from it.
 */
#include "server/util/CustomerNumber.h"

#include <gtest/gtest.h>

namespace tolka::server {
namespace {

TEST(CustomerNumber, FormatsParsesAndNamesThePictureFolder) {
    EXPECT_EQ(CustomerNumber::format(123456), "000123456");
    EXPECT_EQ(CustomerNumber::parse("000123456"), 123456);
    for (const char* bad :
         {"", "12345678", "0001234567", "00012345a", "000000000", "-00000001", "../../../"})
        EXPECT_FALSE(CustomerNumber::parse(bad)) << bad;
    // The folder is the number's last three digits, so 007 gives 7; text that is no valid number
    // gives 0.
    EXPECT_EQ(CustomerNumber::folder("000123007"), 7);
    EXPECT_EQ(CustomerNumber::folder("000123"), 0);
    EXPECT_EQ(CustomerNumber::folder("000123ab7"), 0);
    EXPECT_EQ(CustomerNumber::picturePath("000123456"),
              "/fileupload/android/Tolka/profile/456/000123456.profile_img");
}

}  // namespace
}  // namespace tolka::server
