#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/game/support/GameFixture.h"
#include "tests/game/support/LocalServer.h"

namespace tolka::test {

// A whole Game talking to a real tolka-server on loopback with a fresh SQLite file. Replies are
// delivered by hand; virtual time stands still meanwhile, so no request times out unless a test
// advances the clock past 12 s.
class ServerFixture : public GameFixture {
  public:
    // Delivers replies until done() holds, for at most 10 s of real time; false when it never did.
    static bool until(const std::function<bool()>& done);
    // Delivers replies until no request of the server client is under way.
    static bool idle();

  protected:
    void SetUp() override;
    void TearDown() override;
    // Device id, contacts (the first entry may be "@me") as the desktop stand-in reads them.
    void setDevice(const std::string& deviceId, const std::vector<std::string>& contactLines = {});
    // The title screen's start: the staged drawing and the version check.
    void checkVersion();
    // The first-start form: the terms agreed, start pressed (the nickname box opens).
    void agreeAndStart();
    // First login with a nickname through the form and the nickname box, to the end of the
    // login chain.
    void firstLogin(const std::string& nick);
    // The actions the server was sent and has answered so far, in order, from its request log.
    std::vector<std::string> loggedFlags() const;

    std::unique_ptr<LocalServer> server;
};

}  // namespace tolka::test
