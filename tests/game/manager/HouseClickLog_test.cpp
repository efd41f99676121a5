/*
 * Checks the click report for a house: first the address built from host, gid and type, then the
 * request that really goes out. The address ends in a random fraction, so the first test masks it
 * and compares the rest literally. The second points the web host at a local one-shot server and
 * matches the request line received there.
 */
#include "game/manager/HouseClickLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

#include "game/Main.h"
#include "game/net/ConnectMgr.h"
#include "tests/game/support/GameRuntime.h"
#include "tests/game/support/OneShotServer.h"

namespace tolka {
namespace {

// The query a click log carries, with its random fraction replaced by "R".
std::string withoutFraction(const std::string& address) {
    return std::regex_replace(address, std::regex("ran=0\\.[0-9]+$"), "ran=R");
}

TEST(HouseClickLogTest, KeysKeepTheirOrderAndValuesStayOneValue) {
    struct Case {
        std::string gid, type, query;
    };
    // The gid must not break the query apart: & and = become %26 and %3D, # becomes %23 and a
    // space %20, not +. An empty gid still keeps its key.
    const Case cases[] = {
        {"M0091", "banner", "?gid=M0091&c_type=banner&ran=R"},
        {"M00&c_type=x", "alert", "?gid=M00%26c_type%3Dx&c_type=alert&ran=R"},
        {"a#b c", "icon", "?gid=a%23b%20c&c_type=icon&ran=R"},
        {"", "icon", "?gid=&c_type=icon&ran=R"},
    };
    for (const Case& c : cases) {
        const std::string address = HouseClickLog::address("http://web.test", c.gid, c.type);
        EXPECT_EQ(withoutFraction(address),
                  std::string("http://web.test/minigame/house_icon_log.php") + c.query)
            << c.gid;
    }
    // A fresh fraction each time, so no cache answers the second click.
    EXPECT_NE(HouseClickLog::address("h", "g", "icon"), HouseClickLog::address("h", "g", "icon"));
}

TEST(HouseClickLogTest, SendsOneGetToTheWebHost) {
    test::GameRuntime runtime;
    test::OneShotServer web(200, "ignored");
    // Only the second host leads to the one-shot server, so a log sent to the first would not
    // arrive.
    ConnectMgr::getInstance().setHosts("http://127.0.0.1:1", web.url(""));
    HouseClickLog::send("M0091&x=1", "banner");
    // Polling drives the transfer; 500 rounds of 5 ms give it about 2.5 s.
    for (int i = 0; i < 500 && !web.done(); ++i) {
        Main::runtime().http().poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::string request = web.request();
    // The hosts sit in a singleton that outlasts this test, so the defaults go back.
    ConnectMgr::getInstance().setHosts(ClientSettings::DEFAULT_HOST, ClientSettings::DEFAULT_HOST);
    const std::string line = request.substr(0, request.find("\r\n"));
    EXPECT_TRUE(std::regex_match(
        line, std::regex("GET /minigame/house_icon_log\\.php\\?gid=M0091%26x%3D1&c_type=banner"
                         "&ran=0\\.[0-9]{10} HTTP/1\\.1")))
        << line;
}

}  // namespace
}  // namespace tolka
