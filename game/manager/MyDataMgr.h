#pragma once

#include <array>
#include <string>
#include <utility>

#include "game/play/PlayMode.h"
#include "game/util/ZadVar.h"
#include "rules/LevelCurve.h"
#include "rules/Strawberries.h"
#include "runtime/events/EventDispatcher.h"

namespace tolka {

// The in-memory copy of the player's record. The game server owns every value; the load reply
// fills it and later replies write their new totals back. Views showing it listen to events():
// update() sends a RecordEvent.
class MyDataMgr {
  public:
    static constexpr int MODE_SURVIVAL = PlayMode::SURVIVAL;
    static constexpr int MODE_MISSION = PlayMode::MISSION;
    static constexpr int MODE_TIMEATTACK = PlayMode::TIMEATTACK;
    static constexpr int MODE_BLOCK = PlayMode::BLOCK;
    static constexpr int MAX_STAGE = 10;
    static constexpr int MAX_LEVEL = rules::LevelCurve::MAX_LEVEL;
    static constexpr int FREE_ITEM_COUNT = 8;

    static MyDataMgr& getInstance();

    MyDataMgr(const MyDataMgr&) = delete;
    MyDataMgr& operator=(const MyDataMgr&) = delete;

    // Back to the start-up defaults (the record before any load); keeps the listeners.
    void reset();

    int level() const { return _level.get(); }
    void setLevel(int value) { _level.set(value); }
    int exp() const { return _exp.get(); }
    void setExp(int value) { _exp.set(value); }
    int gold() const { return _gold.get(); }
    void setGold(int value) { _gold.set(value); }
    int ruby() const { return _ruby.get(); }
    void setRuby(int value) { _ruby.set(value); }
    int berryPlus() const { return _berryPlus.get(); }
    void setBerryPlus(int value) { _berryPlus.set(value); }
    int myStage() const { return _myStage.get(); }
    void setMyStage(int value) { _myStage.set(value); }

    int berryFullTime() const { return _berryFullTime; }
    void setBerryFullTime(int value) { _berryFullTime = value; }
    int mySuvScore() const { return _mySuvScore; }
    void setMySuvScore(int value) { _mySuvScore = value; }
    int nowGameMode() const { return _nowGameMode; }
    void setNowGameMode(int value) { _nowGameMode = value; }
    int nowGameStage() const { return _nowGameStage; }
    void setNowGameStage(int value) { _nowGameStage = value; }
    bool restartFlag() const { return _restartFlag; }
    void setRestartFlag(bool value) { _restartFlag = value; }
    const std::string& questClearPresent() const { return _questClearPresent; }
    void setQuestClearPresent(std::string value) { _questClearPresent = std::move(value); }

    // One stage score; stages outside 0..9 read as 0 and are not written.
    int getMyStageScore(int stage) const;
    void setMyStageScore(int stage, int score);
    // The best score of the mode being played: survival's, else the stage's mission score.
    int getHighScore() const;
    // Records a new best of the mode being played; a mission stage also unlocks what follows.
    void setHighScore(int score);
    // Raises myStage to the first stage without a score (never lowers it).
    void syncNowStage();
    void resetStage() { setMyStage(0); }
    // Marks the stage just cleared for the first time, whose quests appear as new.
    void chkQuestNew();

    int getFreeItem(int index) const;
    void setFreeItem(int index, int count);

    // Where RecordEvent::CHANGED is sent.
    rt::EventDispatcher& events() { return _events; }
    // Tells the views that the record changed (with a gold offset for a pending purchase).
    void update(int goldOffset = 0);

    // Level 1..99 for a total experience.
    static int getExpLevel(int exp);
    // Progress 0..1 inside the level of a total experience.
    static double getExpBar(int exp);

    // The strawberry record, and the strawberries it holds at a server time (seconds).
    rules::BerryState berries() const { return {_berryFullTime, berryPlus()}; }
    int berryCount(long long now) const;
    // Whether a game may start at a server time: a bonus strawberry or a regular one is left.
    bool isStart(long long now) const;

    // "t<stage>" writes the time quest mark of that stage, any other type the block mark.
    void setQuestData(const std::string& type, int time);
    // The mark a quest type refers to; 0 when open or when the stage is out of range.
    int getQuestData(const std::string& type) const;
    // "r1" for a first clear of that quest, "g100" when it was cleared before.
    void setQuestPresent(const std::string& type);
    // (time quest state, block quest state): "none", "new", "quest" or "clear".
    std::pair<std::string, std::string> getQuestState(int stage) const;
    void setNewQuest(int stage) { _questNew = stage; }
    int getNewQuest() const { return _questNew; }
    void setQuestClearFlag(bool flag) { _questClearFlag = flag; }
    bool getQuestClearFlag() const { return _questClearFlag; }

  private:
    MyDataMgr();

    static bool validStage(int stage) { return stage >= 0 && stage < MAX_STAGE; }
    // Index of the first stage without a score, or MAX_STAGE.
    int firstOpenStage() const;
    // Stage index written after the quest type's letter, or -1.
    static int questStage(const std::string& type);

    ZadVar _level;
    ZadVar _exp;
    ZadVar _gold;
    ZadVar _ruby;
    ZadVar _berryPlus;
    ZadVar _myStage;
    int _berryFullTime = 0;
    std::array<int, MAX_STAGE> _myStageScore{};
    int _mySuvScore = 0;
    std::array<int, MAX_STAGE> _questTimeData{};
    std::array<int, MAX_STAGE> _questBlockData{};
    int _questNew = -1;
    bool _questClearFlag = false;
    std::string _questClearPresent;
    std::array<int, FREE_ITEM_COUNT> _vFreeItem{};
    int _nowGameMode = MODE_SURVIVAL;
    int _nowGameStage = 0;
    bool _restartFlag = false;
    rt::EventDispatcher _events;
};

}  // namespace tolka
