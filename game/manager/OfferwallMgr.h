#pragma once

namespace tolka {

// Opens the offerwalls of the charge popup's free tab for the player's customer number. What
// the player earns there is credited on the game server, which the charge popup asks for the
// ruby count when it closes; the game itself handles no reward.
class OfferwallMgr {
  public:
    // The offerwall kinds; only TNK and ADSYNC are served.
    static constexpr int TNK = 0;
    static constexpr int ADSYNC = 1;
    static constexpr int ADPOPCORN = 2;
    static constexpr int METAPS = 3;

    static OfferwallMgr& getInstance();
    OfferwallMgr(const OfferwallMgr&) = delete;
    OfferwallMgr& operator=(const OfferwallMgr&) = delete;

    // Outside debug builds makes the two extension wrappers; a debug build makes none.
    void init(bool debug);
    void showTNK();
    void showAdSync();
    // Opens the offerwall of a kind; kinds not served do nothing.
    void show(int kind);
    // The wrappers go with the application whose extensions they use.
    void release();

    bool debug() const { return _debug; }

  private:
    OfferwallMgr() = default;

    bool _debug = false;
    bool _made = false;
};

}  // namespace tolka
