/*
 * Holds the owned level of each catalogue entry, the two equip slots and the draw. The constructor
 * copies the catalogue and sorts the display order once; afterwards levels and slots are what
 * changes, with reset and parseLevel setting all levels from a string of one digit per entry.
 * makeChar only proposes: it returns the save string with one level raised and leaves the entries
 * alone. Slot changes send no event themselves, so a caller follows them with update.
 */
#include "game/manager/CharMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>

#include "game/Main.h"
#include "game/events/CharEvent.h"
#include "game/util/ZadUtil.h"
#include "rules/Characters.h"
#include "rules/DrawTickets.h"

namespace tolka {

namespace {

struct DescText {
    const char* koFirst;
    const char* koLast;
    const char* enFirst;
    const char* enLast;
};

// Indexed by kind; MINGKY has no entry and no text.
constexpr std::array<DescText, rules::Characters::KINDS> DESC = {{
    {"추가 시간을 주는 과일이 나옵니다. (+", "초)\n\n레벨이 높을수록 더 많은 과일이 나옵니다.",
     "Add time fruit. (+", "Sec)\n\nHigher level, make more fruit."},
    {"추가 골드를 주는 과일이 나옵니다. (+", "골드)\n\n레벨이 높을수록 더 많은 과일이 나옵니다.",
     "Add gold fruit. (+", "GOLD)\n\nHigher level, make more fruit."},
    {"추가 점수를 주는 과일이 나옵니다. (+", "점)\n\n레벨이 높을수록 더 많은 과일이 나옵니다.",
     "Add score fruit. (+", "SCORE)\n\nHigher level, make more fruit."},
    {nullptr, nullptr, nullptr, nullptr},
    {"게임 최대 시간이 증가합니다. (+", "초)", "Increase maxmum game time. (+", "Sec)"},
    {"콤보판정 시간이 증가합니다. (+", "%)", "Increase combo time. (+", "%)"},
    {"경험치를 더 많이 받을 수 있습니다. (+", "%)", "You can get more experience. (+", "%)"},
    {"피버모드일 때 점수를 더 많이 받을 수 있습니다. (+", "%)",
     "In Fever Mode, you can get more score. (+", "%)"},
    {"최종 점수가 증가합니다. (+", "%)", "The final score will increase. (+", "%)"},
}};

// Shortest decimal form that reads back as the same number: 0.5, 1, 1.5, 12.
std::string shortestDecimal(double value) {
    // (std::to_chars of a double is missing from some standard libraries the game builds with)
    char buffer[64];
    // Tries ever more decimals until the text reads back as the same number: 0.5 fails as "0" and
    // returns as "0.5". The stop at 17 ends the loop for values that never compare equal.
    for (int decimals = 0;; ++decimals) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        if (decimals >= 17 || std::strtod(buffer, nullptr) == value) return buffer;
    }
}

}  // namespace

CharMgr& CharMgr::getInstance() {
    static CharMgr instance;
    return instance;
}

CharMgr::CharMgr() {
    for (int i = 0; i < CHAR_COUNT; ++i) {
        const rules::Characters::Entry& row = rules::Characters::CATALOGUE[i];
        _data[i] = CharData{i, row.kind,     row.grade, rules::Characters::MAX_LEVEL,
                            0, row.gradeNum, row.lvNum};
    }
    // Display order: rarest grade first, and within a grade the highest kind
    // first.
    std::iota(_order.begin(), _order.end(), 0);
    // Reads grade and kind from _data, so the entries must be filled before this. Entries equal in
    // both keep their catalogue order because the sort is stable.
    std::stable_sort(_order.begin(), _order.end(), [this](int a, int b) {
        if (_data[a].grade != _data[b].grade) return _data[a].grade > _data[b].grade;
        return _data[a].charKind > _data[b].charKind;
    });
    reset();
}

void CharMgr::reset() {
    parseLevel(std::string(rules::Characters::START_LEVELS));
    _slots = {rules::Characters::START_SLOT0, rules::Characters::START_SLOT1};
}

void CharMgr::parseLevel(const std::string& text) {
    for (int i = 0; i < CHAR_COUNT; ++i) _data[i].myLv = rules::Characters::level(text, i);
}

std::string CharMgr::getSaveStr() const {
    std::string out;
    out.reserve(CHAR_COUNT);
    // Each level must be a single digit, or later characters would no longer stand at their
    // entry's index.
    for (const CharData& entry : _data) out.push_back(static_cast<char>('0' + entry.myLv));
    return out;
}

CharData& CharMgr::getDataIdx(int idx) {
    // An index of -1 gives entry 0 and one of 24 gives entry 23. The reference is to the stored
    // entry, so a level changed through it shows up in the next save string.
    return _data[std::clamp(idx, 0, CHAR_COUNT - 1)];
}

CharData& CharMgr::getDataOrder(int position) {
    return _data[_order[std::clamp(position, 0, CHAR_COUNT - 1)]];
}

int CharMgr::getUsedChar(int slot) const {
    return _slots[slot == 0 ? 0 : 1];
}

// With slots holding 0 and 5, setUsedChar(1, 0) first empties the first slot and then puts 0 in
// the second. The caller decides beforehand whether the slot is open and the entry owned.
void CharMgr::setUsedChar(int slot, int value) {
    const int own = slot == 0 ? 0 : 1;
    // One entry is never in both slots: equipping it here takes it out of the
    // other one.
    if (value >= 0 && _slots[1 - own] == value) _slots[1 - own] = SLOT_EMPTY;
    _slots[own] = value;
}

void CharMgr::unusedChar(const CharData& entry) {
    if (_slots[0] == entry.idx) {
        _slots[0] = SLOT_EMPTY;
    } else if (_slots[1] == entry.idx) {
        _slots[1] = SLOT_EMPTY;
    }
}

std::string CharMgr::saveStrRaised(int idx) const {
    return rules::Characters::raised(getSaveStr(), idx);
}

CharDraw CharMgr::makeChar(int type) {
    const int drawType = type == 0 ? 0 : 1;
    std::vector<int> pool;
    for (const CharData& entry : _data) {
        // An entry goes in once per ticket, so its chance is its tickets divided by the pool size:
        // 3 tickets among 100 would be 3%. At least one grade must have tickets, since the front
        // of the pool is read below.
        pool.insert(pool.end(), rules::drawTickets(drawType, entry.grade), entry.idx);
    }
    ZadUtil::shuffle(pool, Main::runtime().random());
    ZadUtil::shuffle(pool, Main::runtime().random());
    const CharData& drawn = _data[pool.front()];
    // Entries at their highest level keep their tickets, so a draw can end here with nothing to
    // raise.
    if (drawn.myLv >= drawn.maxLv) return CharDraw{-1, drawn.idx, type, ""};
    // From level 0 the act is 0 and the entry's digit becomes 1; from level 2 the act is 1 and the
    // digit becomes 3.
    return CharDraw{drawn.myLv == 0 ? 0 : 1, drawn.idx, type, saveStrRaised(drawn.idx)};
}

std::string CharMgr::getPresentChar() const {
    return saveStrRaised(rules::Characters::PRESENT);
}

std::string CharMgr::getDesc(int idx) const {
    if (idx < 0 || idx >= CHAR_COUNT) return "";
    const CharData& entry = _data[idx];
    if (entry.charKind < 0 || entry.charKind >= static_cast<int>(DESC.size())) return "";
    const DescText& text = DESC[entry.charKind];
    // Kind 3 has null texts, and building a std::string from null is undefined.
    if (!text.koFirst) return "";
    // An entry not yet owned shows its base bonus; levelBonus at level 0 would fall one step below
    // it, for example 4 for a base of 5 and a step of 1.
    const double value =
        entry.isSpecialFruitKind() || entry.myLv == 0 ? entry.gradeNum : entry.levelBonus();
    const bool ko = Main::LANG == "ko";
    return std::string(ko ? text.koFirst : text.enFirst) + shortestDecimal(value) +
           (ko ? text.koLast : text.enLast);
}

void CharMgr::update() {
    CharEvent event(CharEvent::SLOTS_CHANGED);
    _events.dispatchEvent(event);
}

void CharMgr::showBuyCharDesc() {
    CharEvent event(CharEvent::DRAW_REVEALED);
    _events.dispatchEvent(event);
}

}  // namespace tolka
