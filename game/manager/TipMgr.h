#pragma once

#include <string>

namespace tolka {

// The tip line of the pre-game popup, in the current language.
class TipMgr {
  public:
    static constexpr int TIP_COUNT = 11;

    static TipMgr& getInstance();

    TipMgr(const TipMgr&) = delete;
    TipMgr& operator=(const TipMgr&) = delete;

    // One of the general tips, each equally likely.
    std::string getTip() const;
    // The general tip of that index (0..10).
    static std::string tipAt(int index);
    std::string getTimeQuestTip() const;
    std::string getBlockQuestTip() const;

  private:
    TipMgr() = default;
};

}  // namespace tolka
