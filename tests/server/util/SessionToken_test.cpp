/*
 * Checks that each generated token is new and that a token, but not its stored hash, passes the
 * comparison.
 */
#include "server/util/SessionToken.h"

#include <gtest/gtest.h>

namespace tolka::server {
namespace {

TEST(SessionToken, TokensAreRandomAndOnlyTheirHashMatches) {
    auto a = SessionToken::generate();
    auto b = SessionToken::generate();
    EXPECT_EQ(a.size(), 64u);
    EXPECT_NE(a, b);
    auto stored = SessionToken::hash(a);
    EXPECT_NE(stored, a);
    EXPECT_TRUE(SessionToken::matches(a, stored));
    // A well-formed token of another session must fail too, so a check of length or alphabet alone
    // is not enough.
    EXPECT_FALSE(SessionToken::matches(b, stored));
    EXPECT_FALSE(SessionToken::matches("", stored));
    EXPECT_FALSE(SessionToken::matches(a, ""));
    EXPECT_FALSE(SessionToken::matches(stored, stored));  // the hash itself is no token
}

}  // namespace
}  // namespace tolka::server
