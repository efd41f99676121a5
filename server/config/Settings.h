#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "rules/Characters.h"
#include "rules/Strawberries.h"
#include "server/store/Records.h"

namespace tolka::server {

// A gift delivered as a mail: type "BE" (strawberries), "AGD" (gold), "ARB" (rubies) or "ACH"
// (a character).
struct MailGift {
    std::string type;
    int64_t amount = 0;
};

struct BerryPackage {
    int64_t ruby = 0;
    int count = 0;
};

struct GoldPackage {
    int64_t ruby = 0;
    int64_t gold = 0;
};

// Paid once per account when this many friends in the player's contacts play the game.
struct InviteReward {
    int friends = 0;
    MailGift gift;
};

// What a new account starts with, and what a data reset returns to.
struct StartValues {
    int64_t gold = 3000;
    int64_t ruby = 10;
    int berryPlus = 0;
    std::string charLevel{rules::Characters::START_LEVELS};
    int slot0 = rules::Characters::START_SLOT0;
    int slot1 = rules::Characters::START_SLOT1;
    std::array<int, 8> items{};
};

// Every price, package and reward of the economy. The defaults are the game's own numbers.
struct EconomySettings {
    StartValues start;
    std::array<int64_t, 8> itemPrices{900, 800, 700, 900, 0, 700, 200, 200};
    std::array<int64_t, 10> startFruitPrices{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    int64_t continueRuby = 5;
    std::vector<BerryPackage> berryPackages{{5, 10},   {10, 22},   {30, 72},
                                            {50, 130}, {100, 280}, {300, 900}};
    std::vector<GoldPackage> goldPackages{{10, 5000},   {30, 15000},   {50, 26300},
                                          {100, 55000}, {300, 172500}, {500, 300000}};
    int64_t slotRuby = rules::Characters::SLOT_RUBY_PRICE;
    int64_t drawGold = rules::Characters::DRAW_GOLD_PRICE;
    int64_t drawRuby = rules::Characters::DRAW_RUBY_PRICE;
    int64_t questFirstRuby = 5;
    int64_t questRepeatGold = 100;
    // Bounds of one save: gold earned in a game, gold spent in it, experience gained.
    int64_t saveMaxGold = 20000;
    int64_t saveMaxSpentGold = 20000;
    int64_t saveMaxExp = 5000;
    int berryDelay = rules::Strawberries::PERIOD;
    int defaultBerry = rules::Strawberries::MAXIMUM;
    int mailKeepDays = 14;
    int mailListLimit = 200;
    std::vector<MailGift> attendanceRewards{{"AGD", 300}, {"AGD", 500},  {"BE", 2}, {"AGD", 800},
                                            {"ARB", 1},   {"AGD", 1000}, {"BE", 3}, {"AGD", 1500},
                                            {"ARB", 2},   {"ARB", 5}};
    std::vector<InviteReward> inviteRewards{
        {5, {"AGD", 5000}}, {10, {"ARB", 10}}, {20, {"ACH", 1}}};
    // The character an "ACH" gift raises by one level.
    int giftCharacter = rules::Characters::PRESENT;
};

// Fields of the version reply; the admin command can override version and house ads.
struct VersionSettings {
    std::string version = "1.0";
    nlohmann::json houseAdList = nlohmann::json::array();
    std::string houseAdPath;  // empty: the server's own picture folder
    int houseAdTime = 10;
    double houseAlertProb = 0;
    double fullBannerProb = 0.5;
    nlohmann::json exitPromotions = nlohmann::json::array();
    std::string boardUrl;  // empty: the server's own board page
    std::string boardOpen = "Y";
    std::string resultFullBanner = "false";
};

// What one client may ask of the server. Per-address limits count the connecting address (an
// IPv6 address by its /64 network); a trusted address (a proxy in front of the server, local
// tools) is exempt, and when it sends X-Forwarded-For the last address there is the client.
// A count of 0 turns that limit off.
struct LimitSettings {
    std::vector<std::string> trustedAddresses{"127.0.0.1", "::1"};
    unsigned connectionLimit = 4096;
    // Many phones share one address behind a carrier's NAT.
    unsigned connectionsPerAddress = 128;
    // Past connectionLimit - connectionReserve, idle and slow connections are closed first so
    // that new clients still get in.
    unsigned connectionReserve = 256;
    unsigned idleTimeoutSeconds = 30;
    unsigned headerTimeoutSeconds = 10;  // a request's line and headers
    unsigned bodyTimeoutSeconds = 60;    // a request's body, once its headers are in
    unsigned maxQueryParameters = 64;
    // A phone's contacts, sent by friend_list, rank_friend and rank_mis_friend.
    std::size_t contactsPerCall = 1000;
    unsigned contactLookupsPerMinute = 30;  // per account
    unsigned accountsPerHourPerAddress = 60;
    unsigned pushPerMinutePerAddress = 30;
    unsigned clicksPerMinutePerAddress = 60;
    std::size_t pushIdBytes = 512;     // registration ids of the push services are far shorter
    int64_t clickLogRows = 1'000'000;  // the click log keeps the newest rows
    int rankOffsetMax = 10'000;        // deeper pages of a ranking answer no rows
};

// One offer of the server's own offer page, the stand-in for the outside offerwalls.
struct OfferSettings {
    std::string id;  // letters, digits, "-" and "_"
    std::string titleKo, titleEn;
    int64_t ruby = 0;
};

// Offerwall completions credit rubies through a callback signed with a secret shared with the
// offerwall (HMAC-SHA256). An empty secret is replaced by a random one at start-up, so only
// the server's own offer page can sign until an operator sets one.
struct OfferwallSettings {
    std::string secret;
    int64_t maxRuby = 1000;  // the most one completion may credit
    std::vector<OfferSettings> offers{
        {"install-M0091", "등불 나룻배 설치하기", "Install Lantern Ferry", 5},
        {"level5-M0097", "단추 정원 5레벨 달성", "Reach level 5 in Button Garden", 10},
        {"survey", "짧은 설문에 답하기", "Answer a short survey", 3},
    };
};

struct Settings {
    std::string timeZone = "Asia/Seoul";
    // Public address of this server as phones reach it; used in the addresses the replies give.
    std::string publicBase;  // "" for the address the server listens on
    std::string gameId = "M0084";
    std::string pushApp = "Tolka";
    std::string operatorNick = "운영자";
    std::string operatorCustno = "000000000";
    std::size_t maxUploadBytes = 32 * 1024;
    int maxPictureSide = 60;
    unsigned httpThreads = 0;     // event threads, 0 for one per core
    unsigned handlerThreads = 0;  // 0: handlers run on the event threads; more: on a pool
    std::size_t maxBodyBytes = 256 * 1024;
    unsigned dbPoolSize = 8;
    unsigned dbWriters = 8;  // PostgreSQL: threads and connections for the actions' writes
    LimitSettings limits;
    EconomySettings economy;
    VersionSettings version;
    OfferwallSettings offerwall;
    std::vector<EventRecord> events;  // timed events and notices besides those of the database

    // Reads a settings file (JSON) over the defaults; unknown keys are refused so that a
    // misspelt setting does not silently keep its default.
    static Settings fromFile(const std::filesystem::path& file);
    static Settings fromJson(const nlohmann::json& json);
};

}  // namespace tolka::server
