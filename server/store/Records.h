#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tolka::server {

// One player account. The customer number is the id written with nine digits.
struct Account {
    int64_t id = 0;
    std::string deviceId;
    std::string nick;
    std::string mobile;     // last ten digits of the phone number, "" when unknown
    std::string tokenHash;  // hex SHA-256 of the session token
    int level = 1;
    int64_t exp = 0;
    int64_t gold = 0;
    int64_t ruby = 0;
    int64_t berryFullTime = 0;
    int64_t berryPlus = 0;
    int slot0 = 0;
    int slot1 = -2;
    std::string charLevel;  // 24 digits, one level per catalogue entry
    std::array<int, 8> items{};
    std::string berryAccept = "Y";  // "Y" accepts strawberries from friends, "N" refuses them
    int attendStreak = 0;           // stamps on the current attendance card
    int attendDay = 0;              // local day (yyyymmdd) of the last stamp, 0 for none
    int playType = -1;              // mode of the game started and not yet saved, -1 for none
    int64_t createdAt = 0;
};

enum class Currency { Gold, Ruby, Berry };

// One currency change and why it happened.
struct LedgerEntry {
    int64_t accountId = 0;
    Currency currency = Currency::Gold;
    int64_t change = 0;
    int64_t balance = 0;  // the balance after the change
    std::string reason;   // the action, e.g. "start", "charge", "mail:AGD"
    std::string request;  // the request's reference (save id, mail number, package...)
    int64_t time = 0;
};

struct Mail {
    int64_t seq = 0;
    int64_t receiverId = 0;
    std::string senderCustno;
    std::string senderNick;
    std::string type;
    int64_t amount = 0;
    int64_t sentAt = 0;
};

struct QuestClear {
    std::string type;  // "t" or "b" followed by the stage index
    int64_t time = 0;
};

// A row of a ranking: the score and what the row shows of its player.
struct ScoreRow {
    int64_t accountId = 0;
    int64_t score = 0;
    std::string nick;
    int level = 1;
    int avatar = -1;
    std::string mobile;
    std::string berryAccept = "Y";
};

// One score for the bulk loader used by benchmarks and tests.
struct ScoreEntry {
    int64_t accountId = 0;
    int64_t score = 0;
};

struct EventRecord {
    int64_t id = 0;
    std::string type;
    int64_t sdate = 0;
    int64_t edate = 0;
    std::string descKo, descEn;
    std::string bannerK, bannerE;
    std::string data;
};

struct PushRegistration {
    std::string app;
    std::string regId;
    std::string lang;
    bool active = true;
    int64_t time = 0;
};

// One offerwall completion credited to an account; the offerwall's transaction id is unique, so
// a callback sent again credits nothing.
struct OfferCredit {
    std::string transactionId;
    std::string service;  // "tnk" or "adsync"
    int64_t accountId = 0;
    std::string offer;
    int64_t ruby = 0;
    int64_t time = 0;
};

struct ClickRecord {
    std::string gid;
    std::string clickType;
    std::string remoteAddress;
    int64_t time = 0;
};

// Score boards: one per week (keyed by the local date of the week's first day) and one per
// mission stage (all-time bests).
inline std::string weekBoard(int weekStartDay) {
    return "w" + std::to_string(weekStartDay);
}
inline std::string stageBoard(int stage) {
    return "s" + std::to_string(stage);
}

const char* currencyName(Currency currency);

}  // namespace tolka::server
