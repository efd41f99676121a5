/*
 * Builds the Settings from a JSON file laid over the built-in defaults. Each section has a table
 * from key to reader, and readObject() drives it, so an absent key keeps its default and an
 * unknown one stops the load. Checks that span several fields run after the whole section is read,
 * on the mix of file values and defaults. Errors leave as runtime_error with the path of the
 * setting, and the half-filled Settings is dropped.
 */
#include "server/config/Settings.h"

#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

namespace tolka::server {
namespace {

using json = nlohmann::json;
using Fields = std::map<std::string, std::function<void(const json&)>>;

// Applies each member of an object through its field reader; a member without one is an error.
void readObject(const json& object, const std::string& where, const Fields& fields) {
    // Members are visited in the JSON object's own order, not the table's, so a reader must not
    // count on another field having been read before it.
    if (!object.is_object()) throw std::runtime_error(where + ": expected an object");
    for (const auto& [key, value] : object.items()) {
        auto field = fields.find(key);
        if (field == fields.end())
            throw std::runtime_error(where + ": unknown setting \"" + key + "\"");
        // Only JSON errors get the path added here. A nested section has already turned its own
        // into a runtime_error, which passes through unchanged: a bad gold value reports
        // "economy.start.gold" once, without a second prefix from the outer level.
        try {
            field->second(value);
        } catch (const json::exception& e) {
            throw std::runtime_error(where + "." + key + ": " + e.what());
        }
    }
}

// Makes a reader that stores the converted value in target. It keeps a reference, so target must
// outlive the table; here each table is used up within one readObject() call. A value of the wrong
// JSON type throws json::exception, which readObject() catches.
template <typename T>
std::function<void(const json&)> into(T& target) {
    return [&target](const json& value) { target = value.get<T>(); };
}

// The type starts empty, so a gift without one fails the check below, while a missing amount stays
// 0.
MailGift readGift(const json& value, const std::string& where) {
    MailGift gift;
    readObject(value, where, {{"type", into(gift.type)}, {"amount", into(gift.amount)}});
    if (gift.type != "BE" && gift.type != "AGD" && gift.type != "ARB" && gift.type != "ACH")
        throw std::runtime_error(where + ": unknown gift type \"" + gift.type + "\"");
    return gift;
}

// Makes a reader for an array in which readOne builds each element. The file's list replaces the
// default list instead of adding to it: one entry in goldPackages leaves one package, and an empty
// array leaves none. The elements share the same path, so an error names the list and not the
// position in it.
template <typename T, typename F>
std::function<void(const json&)> list(std::vector<T>& target, const std::string& where, F readOne) {
    return [&target, where, readOne](const json& value) {
        if (!value.is_array()) throw std::runtime_error(where + ": expected an array");
        target.clear();
        for (const auto& element : value) target.push_back(readOne(element, where));
    };
}

void readStart(const json& value, StartValues& start) {
    readObject(value, "economy.start",
               {{"gold", into(start.gold)},
                {"ruby", into(start.ruby)},
                {"berryPlus", into(start.berryPlus)},
                {"charLevel", into(start.charLevel)},
                {"slot0", into(start.slot0)},
                {"slot1", into(start.slot1)},
                {"items", into(start.items)}});
    // One character per level: the string must have exactly 24, each from '0' to '5'. The length
    // alone would let letters or a '6' through.
    if (start.charLevel.size() != 24 ||
        start.charLevel.find_first_not_of("012345") != std::string::npos)
        throw std::runtime_error("economy.start.charLevel: 24 digits from 0 to 5 expected");
}

// Reads prices, packages and rewards, then checks what the later rules depend on. berryDelay and
// defaultBerry have no reader, so they stay at the values from rules::Strawberries.
void readEconomy(const json& value, EconomySettings& e) {
    readObject(
        value, "economy",
        {{"start", [&e](const json& v) { readStart(v, e.start); }},
         {"itemPrices", into(e.itemPrices)},
         {"startFruitPrices", into(e.startFruitPrices)},
         {"continueRuby", into(e.continueRuby)},
         {"berryPackages",
          list(e.berryPackages, "economy.berryPackages",
               [](const json& v, const std::string& w) {
                   // Each element starts from a fresh package, so a key left out becomes 0 and
                   // does not carry over from the entry before.
                   BerryPackage p;
                   readObject(v, w, {{"ruby", into(p.ruby)}, {"count", into(p.count)}});
                   return p;
               })},
         {"goldPackages",
          list(e.goldPackages, "economy.goldPackages",
               [](const json& v, const std::string& w) {
                   GoldPackage p;
                   readObject(v, w, {{"ruby", into(p.ruby)}, {"gold", into(p.gold)}});
                   return p;
               })},
         {"slotRuby", into(e.slotRuby)},
         {"drawGold", into(e.drawGold)},
         {"drawRuby", into(e.drawRuby)},
         {"questFirstRuby", into(e.questFirstRuby)},
         {"questRepeatGold", into(e.questRepeatGold)},
         {"saveMaxGold", into(e.saveMaxGold)},
         {"saveMaxSpentGold", into(e.saveMaxSpentGold)},
         {"saveMaxExp", into(e.saveMaxExp)},
         {"mailKeepDays", into(e.mailKeepDays)},
         {"mailListLimit", into(e.mailListLimit)},
         {"attendanceRewards", list(e.attendanceRewards, "economy.attendanceRewards", readGift)},
         {"inviteRewards",
          list(e.inviteRewards, "economy.inviteRewards",
               [](const json& v, const std::string& w) {
                   InviteReward r;
                   // The gift is an object of its own, read by readGift() straight into r; the
                   // reference holds because the table is done before r is returned.
                   readObject(v, w, {{"friends", into(r.friends)}, {"gift", [&r, w](const json& g) {
                                                                        r.gift = readGift(g, w);
                                                                    }}});
                   return r;
               })},
         {"giftCharacter", into(e.giftCharacter)}});
    // These run even when the file leaves both keys out, and the defaults pass. An explicit empty
    // array is what the first one catches.
    if (e.attendanceRewards.empty()) throw std::runtime_error("economy.attendanceRewards: empty");
    if (!rules::Characters::valid(e.giftCharacter))
        throw std::runtime_error("economy.giftCharacter: 0 to 23 expected");
}

// The version may be written as a string or a number, and a number is turned into its JSON text. A
// number loses trailing zeros, so 1.10 becomes "1.1"; such a version needs quotes.
void readVersion(const json& value, VersionSettings& v) {
    readObject(
        value, "version",
        {{"version",
          [&v](const json& x) { v.version = x.is_string() ? x.get<std::string>() : x.dump(); }},
         {"housead_list", into(v.houseAdList)},
         {"housead_path", into(v.houseAdPath)},
         {"housead_time", into(v.houseAdTime)},
         {"housealert_prob", into(v.houseAlertProb)},
         {"full_banner_prob", into(v.fullBannerProb)},
         {"admob_exit_house", into(v.exitPromotions)},
         {"board_url", into(v.boardUrl)},
         {"board_open", into(v.boardOpen)},
         {"result_full_banner", into(v.resultFullBanner)}});
}

// Reads the limits and refuses the zeros that would leave nothing usable. The per-address and
// per-minute counts are not checked, because 0 turns those off.
void readLimits(const json& value, LimitSettings& l) {
    readObject(value, "limits",
               {{"trustedAddresses", into(l.trustedAddresses)},
                {"connectionLimit", into(l.connectionLimit)},
                {"connectionsPerAddress", into(l.connectionsPerAddress)},
                {"connectionReserve", into(l.connectionReserve)},
                {"idleTimeoutSeconds", into(l.idleTimeoutSeconds)},
                {"headerTimeoutSeconds", into(l.headerTimeoutSeconds)},
                {"bodyTimeoutSeconds", into(l.bodyTimeoutSeconds)},
                {"maxQueryParameters", into(l.maxQueryParameters)},
                {"contactsPerCall", into(l.contactsPerCall)},
                {"contactLookupsPerMinute", into(l.contactLookupsPerMinute)},
                {"accountsPerHourPerAddress", into(l.accountsPerHourPerAddress)},
                {"pushPerMinutePerAddress", into(l.pushPerMinutePerAddress)},
                {"clicksPerMinutePerAddress", into(l.clicksPerMinutePerAddress)},
                {"pushIdBytes", into(l.pushIdBytes)},
                {"clickLogRows", into(l.clickLogRows)},
                {"rankOffsetMax", into(l.rankOffsetMax)}});
    if (l.connectionLimit == 0) throw std::runtime_error("limits.connectionLimit: at least 1");
    // The threshold connectionLimit - connectionReserve is unsigned and would wrap if the reserve
    // were larger. With the defaults it is 4096 - 256 = 3840. A file that lowers only
    // connectionLimit to 200 is refused, since the default reserve of 256 still applies; it must
    // lower both.
    if (l.connectionReserve >= l.connectionLimit)
        throw std::runtime_error("limits.connectionReserve: below connectionLimit");
    if (l.contactsPerCall == 0) throw std::runtime_error("limits.contactsPerCall: at least 1");
    if (l.pushIdBytes == 0) throw std::runtime_error("limits.pushIdBytes: at least 1");
    if (l.clickLogRows < 1) throw std::runtime_error("limits.clickLogRows: at least 1");
    if (l.rankOffsetMax < 0) throw std::runtime_error("limits.rankOffsetMax: not negative");
}

// The offers are checked against maxRuby only once both are read. The built-in offers are checked
// too: a file that sets just maxRuby to 5 fails, because one default offer pays 10.
void readOfferwall(const json& value, OfferwallSettings& o) {
    readObject(value, "offerwall",
               {{"secret", into(o.secret)},
                {"maxRuby", into(o.maxRuby)},
                {"offers", list(o.offers, "offerwall.offers", [](const json& v, const std::string& w) {
                     OfferSettings offer;
                     readObject(v, w,
                                {{"id", into(offer.id)},
                                 {"title", into(offer.titleKo)},
                                 {"title_e", into(offer.titleEn)},
                                 {"ruby", into(offer.ruby)}});
                     return offer;
                 })}});
    if (o.maxRuby < 1) throw std::runtime_error("offerwall.maxRuby: at least 1");
    for (const OfferSettings& offer : o.offers) {
        // The empty test is needed on its own, since find_first_not_of() finds nothing wrong in an
        // empty string.
        if (offer.id.empty() || offer.id.size() > 64 ||
            offer.id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                       "0123456789-_") != std::string::npos)
            throw std::runtime_error("offerwall.offers: an id of 1 to 64 letters, digits, - or _");
        if (offer.ruby < 1 || offer.ruby > o.maxRuby)
            throw std::runtime_error("offerwall.offers." + offer.id + ": ruby from 1 to maxRuby");
    }
}

// Takes type, times and texts as they stand, without checks. Entries of type "notice" are the ones
// boardNotices() shows between sdate and edate.
EventRecord readEvent(const json& value, const std::string& where) {
    EventRecord e;
    readObject(value, where,
               {{"type", into(e.type)},
                {"sdate", into(e.sdate)},
                {"edate", into(e.edate)},
                {"desc_ko", into(e.descKo)},
                {"desc_en", into(e.descEn)},
                {"banner_k", into(e.bannerK)},
                {"banner_e", into(e.bannerE)},
                {"data", into(e.data)}});
    return e;
}

}  // namespace

// Each section reader writes into the matching part of s, so a section that names one key keeps
// the defaults of the others, and an empty object gives the defaults throughout. Slashes at the
// end of publicBase are cut so that paths can be appended; a value of only slashes ends up empty,
// and ServerApp::loadSettings() then fills in the listening address.
Settings Settings::fromJson(const json& value) {
    Settings s;
    readObject(value, "settings",
               {{"timeZone", into(s.timeZone)},
                {"publicBase", into(s.publicBase)},
                {"gameId", into(s.gameId)},
                {"pushApp", into(s.pushApp)},
                {"operatorNick", into(s.operatorNick)},
                {"operatorCustno", into(s.operatorCustno)},
                {"maxUploadBytes", into(s.maxUploadBytes)},
                {"maxPictureSide", into(s.maxPictureSide)},
                {"httpThreads", into(s.httpThreads)},
                {"handlerThreads", into(s.handlerThreads)},
                {"maxBodyBytes", into(s.maxBodyBytes)},
                {"dbPoolSize", into(s.dbPoolSize)},
                {"dbWriters", into(s.dbWriters)},
                {"limits", [&s](const json& v) { readLimits(v, s.limits); }},
                {"economy", [&s](const json& v) { readEconomy(v, s.economy); }},
                {"version", [&s](const json& v) { readVersion(v, s.version); }},
                {"offerwall", [&s](const json& v) { readOfferwall(v, s.offerwall); }},
                {"events", list(s.events, "events", readEvent)}});
    while (!s.publicBase.empty() && s.publicBase.back() == '/') s.publicBase.pop_back();
    return s;
}

// Parsing runs with exceptions off, so broken or empty input comes back as a discarded value and
// is reported with the file's name.
Settings Settings::fromFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read settings file " + file.string());
    json value = json::parse(in, nullptr, false);
    if (value.is_discarded()) throw std::runtime_error(file.string() + ": not valid JSON");
    return fromJson(value);
}

}  // namespace tolka::server
