/*
 * Parses command lines given as word lists and checks the resulting fields, the paths derived by
 * database() and webFolder(), and the words left over for the admin command. Lists that can't be
 * understood must throw.
 */
#include "server/app/ServerOptions.h"

#include <gtest/gtest.h>

namespace tolka::server {
namespace {

TEST(ServerOptions, DefaultsAndEveryOption) {
    auto plain = ServerOptions::parse({});
    EXPECT_EQ(plain.host, "127.0.0.1");
    EXPECT_EQ(plain.port, 8080);
    EXPECT_EQ(plain.database(), "sqlite:var/tolka.db");
    EXPECT_EQ(plain.webFolder(), "var/web");

    auto all =
        ServerOptions::parse({"--listen", "0.0.0.0:9000", "--db", "postgresql://h/db", "--data",
                              "/srv/tolka", "--web", "/srv/web", "--config", "/etc/tolka.json",
                              "--clock-offset", "-86400"});
    EXPECT_EQ(all.host, "0.0.0.0");
    EXPECT_EQ(all.port, 9000);
    // An explicit --db or --web wins over the place that would follow from --data.
    EXPECT_EQ(all.database(), "postgresql://h/db");
    EXPECT_EQ(all.webFolder(), "/srv/web");
    EXPECT_EQ(all.configFile, "/etc/tolka.json");
    // A value may begin with a minus sign without being taken for an option.
    EXPECT_EQ(all.clockOffset, -86400);
    EXPECT_EQ(plain.clockOffset, 0);

    auto admin =
        ServerOptions::parse({"admin", "--db", "sqlite:x.db", "notice", "add", "--ko", "hi"});
    EXPECT_EQ(admin.database(), "sqlite:x.db");
    // The database option is taken out from between the admin words; the rest keeps its order,
    // including --ko, which belongs to the admin command.
    EXPECT_EQ(admin.rest, (std::vector<std::string>{"admin", "notice", "add", "--ko", "hi"}));

    // Covers a missing host, a port above 65535, a non-numeric port, a missing value, trailing
    // letters, an empty number and an unknown option.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--listen", "8080"},
                                                {"--listen", "h:99999"},
                                                {"--listen", "h:x"},
                                                {"--db"},
                                                {"--clock-offset", "1d"},
                                                {"--clock-offset", ""},
                                                {"--verbose"}})
        EXPECT_THROW(ServerOptions::parse(bad), std::invalid_argument) << bad[0];
}

}  // namespace
}  // namespace tolka::server
