#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace tolka {

// The player's friends: the phone's own number and its contacts, cut to their last ten digits,
// of which the server keeps only the numbers that belong to players. Index 0 is the player.
class FriendMgr {
  public:
    static constexpr std::size_t NUMBER_DIGITS = 10;

    static FriendMgr& getInstance();

    FriendMgr(const FriendMgr&) = delete;
    FriendMgr& operator=(const FriendMgr&) = delete;

    // No lists, no nickname.
    void reset();

    // Builds the lists from the device: the own number first, then each contact with a whole
    // number not yet listed. Without an own number the lists stay empty.
    void init();
    // Name 0 becomes the nickname.
    void setMyNick(const std::string& nick);
    const std::string& getMyNumber() const { return _myNumber; }
    const std::vector<std::string>& getFriNumber() const { return _friNumberList; }
    const std::vector<std::string>& getFriName() const { return _friNameList; }
    const std::vector<int>& getFriStage() const { return _friStageList; }
    const std::vector<std::string>& getFriThumb() const { return _friThumbList; }
    // The name listed first with that number; "" when the number is not listed.
    std::string getFriNameAsNumber(const std::string& number) const;
    // Keeps only the contacts whose number the friend-list reply names.
    void setRealFriend(const nlohmann::json& list);
    // The invitation through the phone's share sheet.
    void sendInviteMsg();

    // The digits of a number, in order ("" for none).
    static std::string removeNonDisit(const std::string& number);
    // The digits of a number cut to its last ten (a shorter number stays whole).
    static std::string normalise(const std::string& number);

  private:
    FriendMgr() = default;

    std::string _myNick;
    std::string _myNumber;
    std::vector<std::string> _friNameList;
    std::vector<std::string> _friNumberList;
    std::vector<int> _friStageList;
    std::vector<std::string> _friThumbList;
};

}  // namespace tolka
