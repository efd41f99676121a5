/*
 * Keeps the player's record in one shared object that other managers read and write directly.
 * Setters notify nobody; a caller that has finished its changes calls update() to send the event.
 * A stage score of 0 means the stage is still open, and stage unlocking and quest states are
 * derived from that.
 */
#include "game/manager/MyDataMgr.h"

#include <charconv>

#include "game/events/RecordEvent.h"
#include "rules/LevelCurve.h"

namespace tolka {

MyDataMgr& MyDataMgr::getInstance() {
    static MyDataMgr instance;
    return instance;
}

MyDataMgr::MyDataMgr() {
    reset();
}

// The constructor uses this too, so a new field needs its default here as well. _events is left
// alone, so views stay subscribed.
void MyDataMgr::reset() {
    setLevel(1);
    setExp(0);
    setGold(0);
    setRuby(0);
    setBerryPlus(0);
    setMyStage(0);
    _berryFullTime = 0;
    _myStageScore.fill(0);
    _mySuvScore = 0;
    _questTimeData.fill(0);
    _questBlockData.fill(0);
    _questNew = -1;
    _questClearFlag = false;
    _questClearPresent.clear();
    _vFreeItem.fill(0);
    _nowGameMode = MODE_SURVIVAL;
    _nowGameStage = 0;
    _restartFlag = false;
}

int MyDataMgr::getMyStageScore(int stage) const {
    return validStage(stage) ? _myStageScore[stage] : 0;
}

void MyDataMgr::setMyStageScore(int stage, int score) {
    if (validStage(stage)) _myStageScore[stage] = score;
}

int MyDataMgr::getHighScore() const {
    if (_nowGameMode == MODE_SURVIVAL) return _mySuvScore;
    return getMyStageScore(_nowGameStage);
}

void MyDataMgr::setHighScore(int score) {
    if (_nowGameMode == MODE_SURVIVAL) {
        _mySuvScore = score;
        return;
    }
    setMyStageScore(_nowGameStage, score);
    // chkQuestNew() must run before syncNowStage(): both compare the first open stage with
    // myStage, and the second raises it. With stages 0 to 2 scored and myStage 2, the first open
    // stage is 3, so _questNew becomes 2 and then myStage 3. In the other order no quest would be
    // marked new.
    chkQuestNew();
    syncNowStage();
}

int MyDataMgr::firstOpenStage() const {
    for (int i = 0; i < MAX_STAGE; ++i) {
        if (_myStageScore[i] == 0) return i;
    }
    return MAX_STAGE;
}

void MyDataMgr::syncNowStage() {
    const int k = firstOpenStage();
    if (k > myStage()) setMyStage(k);
}

void MyDataMgr::chkQuestNew() {
    const int k = firstOpenStage();
    if (k > myStage()) _questNew = k - 1;
}

int MyDataMgr::getFreeItem(int index) const {
    return index >= 0 && index < FREE_ITEM_COUNT ? _vFreeItem[index] : 0;
}

void MyDataMgr::setFreeItem(int index, int count) {
    if (index >= 0 && index < FREE_ITEM_COUNT) _vFreeItem[index] = count;
}

void MyDataMgr::update(int goldOffset) {
    RecordEvent event(goldOffset);
    _events.dispatchEvent(event);
}

int MyDataMgr::getExpLevel(int exp) {
    return rules::LevelCurve::levelFor(exp);
}

double MyDataMgr::getExpBar(int exp) {
    return rules::LevelCurve::barFor(exp);
}

int MyDataMgr::berryCount(long long now) const {
    return static_cast<int>(rules::Strawberries().count(berries(), now));
}

bool MyDataMgr::isStart(long long now) const {
    return berryCount(now) > 0;
}

int MyDataMgr::questStage(const std::string& type) {
    // Everything after the first letter must be a stage number: "t3" gives 3, while "t", "t3x" and
    // "t10" give -1. The letter itself is not checked here.
    if (type.size() < 2) return -1;
    int stage = -1;
    const char* begin = type.data() + 1;
    const char* end = type.data() + type.size();
    const auto [ptr, ec] = std::from_chars(begin, end, stage);
    if (ec != std::errc() || ptr != end || !validStage(stage)) return -1;
    return stage;
}

void MyDataMgr::setQuestData(const std::string& type, int time) {
    // A malformed type from the server must not write outside the ten stages.
    const int stage = questStage(type);
    if (stage < 0) return;
    if (type[0] == 't') {
        _questTimeData[stage] = time;
    } else {
        _questBlockData[stage] = time;
    }
}

int MyDataMgr::getQuestData(const std::string& type) const {
    const int stage = questStage(type);
    if (stage < 0) return 0;
    return type[0] == 't' ? _questTimeData[stage] : _questBlockData[stage];
}

void MyDataMgr::setQuestPresent(const std::string& type) {
    // Reads the mark as it stands, so call this before setQuestData() records the clear;
    // afterwards a first clear would look like a repeat.
    _questClearPresent = getQuestData(type) == 0 ? "r1" : "g100";
}

std::pair<std::string, std::string> MyDataMgr::getQuestState(int stage) const {
    // An out-of-range stage also scores 0 and returns here, which keeps the array reads below
    // within bounds.
    if (getMyStageScore(stage) == 0) return {"none", "none"};
    if (stage == _questNew) return {"new", "new"};
    auto state = [](int mark) { return std::string(mark == 0 ? "quest" : "clear"); };
    return {state(_questTimeData[stage]), state(_questBlockData[stage])};
}

}  // namespace tolka
