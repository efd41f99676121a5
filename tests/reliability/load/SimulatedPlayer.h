#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/reliability/load/ActionStats.h"
#include "tests/reliability/load/ProtocolClient.h"

namespace tolka::proof {

// What the servers acknowledged to one player, to be found again in the database, and what a
// client could see going wrong by itself.
struct Journal {
    int64_t accountId = 0;
    std::map<std::string, int64_t> ackedSaves;     // request id -> gold it added
    std::set<std::string> sentSaves;               // every request id sent, acknowledged or not
    std::map<int64_t, int> collected;              // mail number -> collects answered TRUE
    std::map<int64_t, std::string> collectedType;  // mail number -> its type
    uint64_t ackedCharges = 0;
    std::map<int, uint64_t> ackedDraws;  // catalogue entry -> draws acknowledged
    std::vector<std::string> problems;
};

// One phone playing: signs up, befriends a few other players, then plays a mix of everything
// the game sends until the deadline. Requests the servers lose are repeated the way the client
// repeats them (a save with its request id), or given up when the client would give up.
class SimulatedPlayer {
  public:
    using Clock = std::chrono::steady_clock;

    SimulatedPlayer(int index, const std::string& runTag, std::vector<uint16_t> ports,
                    uint32_t seed);

    bool signUp(Clock::time_point giveUp);
    const std::string& ucode() const { return client_.ucode(); }
    const std::string& mobile() const { return mobile_; }
    // Sends the phone's contacts; the players among them become its friends.
    void befriend(const std::vector<const SimulatedPlayer*>& friends, Clock::time_point giveUp);
    void play(Clock::time_point deadline);

    Journal& journal() { return journal_; }
    ActionStats& stats() { return stats_; }

  private:
    Outcome send(const std::string& flag, const nlohmann::json& value,
                 bool friendListEndpoint = false);
    // Repeats a request whose answer was lost, until answered or the time is up.
    Outcome sendUntilAnswered(const std::string& flag, const nlohmann::json& value,
                              Clock::time_point giveUp, bool friendListEndpoint = false);
    void game();
    void saveGame(Clock::time_point giveUp);
    void collectMail();
    void buyStrawberries(const char* package);
    void draw();
    void gift();
    void ranking(bool friends);
    nlohmann::json contacts() const;
    void problem(const std::string& what);

    int index_;
    std::string runTag_;
    std::string mobile_;
    ProtocolClient client_;
    std::mt19937 random_;
    std::vector<std::string> friendCodes_;
    std::vector<std::string> friendMobiles_;
    uint64_t saves_ = 0;
    Clock::time_point deadline_;
    Journal journal_;
    ActionStats stats_;
};

}  // namespace tolka::proof
