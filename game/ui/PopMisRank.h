#pragma once

#include "game/manager/RankMgr.h"
#include "game/ui/GamePop.h"

namespace rt {
class Button;
class Image;
}  // namespace rt

namespace tolka {

class Game;
class RankObjList;

// The ranking of one mission stage among all players or among friends; opened with the stage.
class PopMisRank : public GamePop, public RankView {
  public:
    explicit PopMisRank(Game& game);
    ~PopMisRank() override;

    void drawScreen() override;
    void init(const std::any& data) override;
    using GamePop::init;
    void hide() override;

    bool showsRank() const override { return visible(); }
    void setRank(const std::string& type, const std::vector<RankData>& list, int myRank,
                 int myScore) override;

    // The stage of the last opening (-1 before the first).
    int stage() const { return _nowMis; }
    RankObjList* board() const { return _board; }
    rt::Button* okBtn() const { return _okBtn; }

  private:
    Game& _game;
    bool _drawn = false;
    int _nowMis = -1;
    RankObjList* _board = nullptr;
    rt::Image* _title = nullptr;
    rt::Button* _okBtn = nullptr;
};

}  // namespace tolka
