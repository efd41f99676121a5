/*
 * Checks, in memory alone, the text an offer callback signs, the signature test over that text,
 * and the reading of a posted form into a callback.
 */
#include "server/offerwall/OfferCallback.h"

#include <gtest/gtest.h>

namespace tolka::server {
namespace {

HttpRequest form(std::map<std::string, std::string> fields) {
    HttpRequest request;
    request.method = "POST";
    request.form = std::move(fields);
    return request;
}

// The format an offerwall signs with, pinned by a vector computed elsewhere.
TEST(OfferCallbackTest, SignsTheFieldsJoinedByLineBreaks) {
    // The last member is the signature, still empty here; message() joins only the five before it,
    // with no break at the end.
    OfferCallback callback{"tnk", "tx-1", "000000001", "survey", "3", ""};
    EXPECT_EQ(callback.message(), "tnk\ntx-1\n000000001\nsurvey\n3");
    callback.sign("secret");
    EXPECT_EQ(callback.signature,
              "06a9cd89f07b7a1d708df15e5d71f6a472799643453341f966a322d8f9732fe8");
    EXPECT_TRUE(callback.signedWith("secret"));
    EXPECT_FALSE(callback.signedWith("Secret"));
    EXPECT_FALSE(callback.signedWith(""));
    // The copy keeps the old signature, so raising ruby from 3 to 30 changes the message beneath
    // it and the check has to fail.
    OfferCallback richer = callback;
    richer.ruby = "30";
    EXPECT_FALSE(richer.signedWith("secret"));
}

TEST(OfferCallbackTest, ReadsOnlyPlainFields) {
    const std::map<std::string, std::string> good{{"service", "adsync"}, {"txid", "a:1"},
                                                  {"custno", "000000002"}, {"offer", "o_1"},
                                                  {"ruby", "5"}, {"sig", "ab"}};
    auto read = OfferCallback::fromForm(form(good));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->transactionId, "a:1");
    EXPECT_EQ(read->signature, "ab");
    // A line break would let two different callbacks share one message.
    for (const auto& [name, bad] : std::vector<std::pair<std::string, std::string>>{
             {"txid", ""}, {"txid", "a\nb"}, {"custno", "1 2"}, {"offer", std::string(129, 'o')},
             {"ruby", "5&ruby=9"}}) {
        // Each round spoils one field of a fresh good form, so a refusal can only come from that
        // field.
        auto fields = good;
        fields[name] = bad;
        EXPECT_FALSE(OfferCallback::fromForm(form(fields))) << name;
    }
}

}  // namespace
}  // namespace tolka::server
