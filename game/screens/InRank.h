#pragma once

#include "game/manager/RankMgr.h"
#include "game/screens/LobbyScreen.h"

namespace rt {
class TextField;
}

namespace tolka {

class Game;
class RankObjList;

// The ranking screen: the weekly survival ranking of all players or of the player's friends,
// the time left in the week, and the way to a survival game.
class InRank : public LobbyScreen, public RankView {
  public:
    explicit InRank(Game& game);
    ~InRank() override;

    void disposeTemporarily() override;
    bool showsRank() const override { return visible(); }
    void setRank(const std::string& type, const std::vector<RankData>& list, int myRank,
                 int myScore) override;

    RankObjList* board() const { return _board; }
    rt::TextField* timeTxt() const { return _timeTxt; }

  protected:
    void build() override;
    void enter() override;

  private:
    RankObjList* _board = nullptr;
    rt::TextField* _timeTxt = nullptr;
};

}  // namespace tolka
