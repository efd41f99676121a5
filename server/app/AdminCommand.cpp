/*
 * Runs one operator command per call against the game database. run() checks that a command is
 * there and turns exceptions into exit codes; serve() splits the arguments with Flags, loads the
 * settings, opens the store and picks the branch, which reads or writes in store transactions.
 * Results go to out, errors to err. Exit codes are 0 for done, 1 for a failure or a target not
 * found, and 2 for wrong usage.
 */
#include "server/app/AdminCommand.h"

#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "server/actions/GameRules.h"
#include "server/actions/PlayerRecord.h"
#include "server/actions/VersionAction.h"
#include "server/actions/Wallet.h"
#include "server/app/ServerApp.h"
#include "server/util/CustomerNumber.h"

namespace tolka::server {
namespace {

using json = nlohmann::json;

// Marks mistakes in the command line, so run() can answer them with the help text and exit code 2,
// while other failures give 1.
class UsageError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// "--name value" pairs after the command's positional words.
struct Flags {
    std::vector<std::string> words;
    std::map<std::string, std::string> named;

    // A name takes the next argument as its value whatever it looks like, so "--ko --x" gives ko
    // the text "--x". A single dash does not start a name: "-5" stays a word. When a name is
    // repeated, the last value wins.
    explicit Flags(const std::vector<std::string>& args) {
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i].rfind("--", 0) == 0) {
                if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
                named[args[i].substr(2)] = args[i + 1];
                ++i;
            } else {
                words.push_back(args[i]);
            }
        }
    }
    std::string get(const std::string& name, const std::string& fallback = "") const {
        auto found = named.find(name);
        return found == named.end() ? fallback : found->second;
    }
    // Throws for a missing word, so branches with an optional argument look at words.size() first.
    const std::string& word(std::size_t index) const {
        if (index >= words.size()) throw UsageError("missing argument");
        return words[index];
    }
};

// The whole text must be a number: for "12abc" stoll stops after 2 of 5 characters and the sizes
// differ. A failed conversion sets used to 0, which would equal the size of an empty text, hence
// the separate test for that.
int64_t number(const std::string& text) {
    std::size_t used = 0;
    int64_t value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || text.empty()) throw UsageError("not a number: " + text);
    return value;
}

int64_t accountOf(const std::string& custno) {
    auto id = CustomerNumber::parse(custno);
    if (!id) throw UsageError("not a customer number: " + custno);
    return *id;
}

// These four types are the ones SocialActions::getMail pays out. The upper bound is the highest
// balance, since a larger gift of gold or rubies could not be credited even to an empty account:
// 2,000,000,000 passes, 2,000,000,001 does not.
MailGift giftOf(const std::string& type, const std::string& amount) {
    if (type != "BE" && type != "AGD" && type != "ARB" && type != "ACH")
        throw UsageError("gift types are BE, AGD, ARB and ACH");
    int64_t value = number(amount);
    if (value < 0 || value > Wallet::kMaxBalance)
        throw UsageError("a gift amount lies between 0 and " + std::to_string(Wallet::kMaxBalance));
    return {type, value};
}

EventRecord eventOf(const Flags& flags, const std::string& type) {
    int64_t now = std::time(nullptr);
    EventRecord e;
    e.type = type;
    e.sdate = flags.named.count("from") ? number(flags.get("from")) : now;
    // --until wins over --days. With --from 1000 and --days 2 the end is 1000 + 2 * 86400 =
    // 173800; with neither --until nor --days an event runs 7 days from its start.
    e.edate = flags.named.count("until") ? number(flags.get("until"))
                                         : e.sdate + number(flags.get("days", "7")) * 86400;
    e.descKo = flags.get("ko");
    e.descEn = flags.get("en", e.descKo);
    e.bannerK = flags.get("banner-ko");
    e.bannerE = flags.get("banner-en");
    e.data = flags.get("extra");
    if (e.type.empty()) throw UsageError("an event needs --type");
    if (e.edate < e.sdate) throw UsageError("the event ends before it starts");
    return e;
}

json eventJson(const EventRecord& e) {
    return {{"id", e.id},
            {"type", e.type},
            {"sdate", e.sdate},
            {"edate", e.edate},
            {"desc_ko", e.descKo},
            {"desc_en", e.descEn},
            {"banner_k", e.bannerK},
            {"banner_e", e.bannerE},
            {"data", e.data}};
}

json readJsonArray(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw UsageError("cannot read " + file);
    // With exceptions turned off, parse returns a discarded value for broken JSON; that is not an
    // array either, so one test covers both cases.
    auto value = json::parse(in, nullptr, false);
    if (!value.is_array()) throw UsageError(file + " must hold a JSON array");
    return value;
}

// Reads everything through the caller's transaction. The berries field is worked out for this
// moment from the clock and the bonus, while full_time and plus show the stored values behind it.
// A player without a score this week gets 0, and the mail count is capped at 1000.
json playerJson(StoreTx& tx, const GameRules& rules, const Account& a) {
    json stages = json::array();
    for (int64_t score : PlayerRecord::stageScores(tx, a.id)) stages.push_back(score);
    int64_t now = std::time(nullptr);
    json quests = json::array();
    for (const auto& q : tx.quests(a.id))
        quests.push_back({{"type", q.type}, {"play_date", q.time}});
    return {
        {"custno", CustomerNumber::format(a.id)},
        {"nick", a.nick},
        {"mobile", a.mobile},
        {"level", a.level},
        {"exp", a.exp},
        {"gold", a.gold},
        {"ruby", a.ruby},
        {"berries", rules.berries().count({a.berryFullTime, a.berryPlus}, now)},
        {"full_time", a.berryFullTime},
        {"plus", a.berryPlus},
        {"slot0", a.slot0},
        {"slot1", a.slot1},
        {"char_level", a.charLevel},
        {"berry_accept", a.berryAccept},
        {"attend_streak", a.attendStreak},
        {"attend_day", a.attendDay},
        {"stages", stages},
        {"week_best", tx.bestScore(weekBoard(rules.calendar().weekKey(now)), a.id).value_or(0)},
        {"quests", quests},
        {"mails", tx.mails(a.id, now - int64_t{rules.economy().mailKeepDays} * 86400, 1000).size()},
        {"created_at", a.createdAt}};
}

// Drops the first word of rest before parsing; run() has made sure that at least one more argument
// follows. Returns the exit code.
int serve(const ServerOptions& options, std::ostream& out) {
    Flags flags(std::vector<std::string>(options.rest.begin() + 1, options.rest.end()));
    const std::string& command = flags.word(0);
    // Answered before the settings and the store are opened, so help works without either.
    if (command == "help") {
        out << AdminCommand::help();
        return 0;
    }
    GameRules rules(ServerApp::loadSettings(options));
    auto store = openStore(options.database(), 2);
    int64_t now = std::time(nullptr);

    if (command == "notice" || command == "event") {
        const std::string& what = flags.word(1);
        if (what == "add") {
            auto event = eventOf(flags, command == "notice" ? "notice" : flags.get("type"));
            if (event.descKo.empty() && command == "notice")
                throw UsageError("a notice needs --ko TEXT");
            store->write([&](StoreTx& tx) { event.id = tx.insertEvent(event); });
            out << eventJson(event).dump(2) << "\n";
        } else if (what == "list") {
            json list = json::array();
            store->read([&](StoreTx& tx) {
                // event list shows notices as well, since they are events of type "notice".
                for (const auto& e : tx.allEvents())
                    if (command == "event" || e.type == "notice") list.push_back(eventJson(e));
            });
            out << list.dump(2) << "\n";
        } else if (what == "remove") {
            bool removed = false;
            // Goes by id alone, so notice remove and event remove act alike on either kind.
            store->write([&](StoreTx& tx) { removed = tx.deleteEvent(number(flags.word(2))); });
            out << (removed ? "removed\n" : "no such event\n");
            return removed ? 0 : 1;
        } else {
            throw UsageError("notice/event: add, list or remove");
        }
    } else if (command == "gift") {
        int64_t id = accountOf(flags.word(1));
        auto gift = giftOf(flags.word(2), flags.word(3));
        bool found = false;
        // The player is looked up in the same transaction that sends the mail, so an unknown
        // number leaves no mail behind. The gift waits in the mailbox until getMail credits it; no
        // balance changes here.
        store->write([&](StoreTx& tx) {
            found = !tx.accountsById({id}).empty();
            if (found) PlayerRecord::sendGift(tx, rules, id, gift, now);
        });
        out << (found ? "sent\n" : "no such player\n");
        return found ? 0 : 1;
    } else if (command == "gift-all") {
        auto gift = giftOf(flags.word(1), flags.word(2));
        store->write([&](StoreTx& tx) {
            // The second field is the receiver, as in sendMail's record; it stays 0 here because
            // the mail goes to every player.
            tx.insertMailForAll({0, 0, rules.settings().operatorCustno,
                                 rules.settings().operatorNick, gift.type, gift.amount, now});
        });
        out << "sent to every player\n";
    } else if (command == "version") {
        if (flags.words.size() > 1) {
            store->write(
                [&](StoreTx& tx) { tx.setOption(VersionAction::kVersionOption, flags.word(1)); });
        }
        // Read back after a set, so the output is the version now in effect, or the settings' own
        // when nothing is stored.
        std::string version;
        store->read([&](StoreTx& tx) {
            version =
                tx.option(VersionAction::kVersionOption).value_or(rules.settings().version.version);
        });
        out << version << "\n";
    } else if (command == "housead" || command == "promotions") {
        bool ads = command == "housead";
        const char* key = ads ? VersionAction::kHouseAdsOption : VersionAction::kPromotionsOption;
        const json& defaults =
            ads ? rules.settings().version.houseAdList : rules.settings().version.exitPromotions;
        if (flags.word(1) == "set") {
            auto list = readJsonArray(flags.word(2));
            store->write([&](StoreTx& tx) { tx.setOption(key, list.dump()); });
        } else if (flags.word(1) == "clear") {
            store->write([&](StoreTx& tx) { tx.setOption(key, defaults.dump()); });
        } else if (flags.word(1) != "show") {
            throw UsageError(command + ": show, set FILE or clear");
        }
        // After set or clear the list is read back from the store, so all three forms print what
        // is stored, or the settings' list when there is no option.
        std::string shown;
        store->read([&](StoreTx& tx) { shown = tx.option(key).value_or(""); });
        if (shown.empty()) shown = defaults.dump();
        out << json::parse(shown).dump(2) << "\n";
    } else if (command == "player") {
        int64_t id = accountOf(flags.word(1));
        json record;
        store->read([&](StoreTx& tx) {
            auto account = tx.lockAccount(id);
            if (account) record = playerJson(tx, rules, *account);
        });
        if (record.is_null()) {
            out << "no such player\n";
            return 1;
        }
        out << record.dump(2) << "\n";
    } else if (command == "ledger") {
        int64_t id = accountOf(flags.word(1));
        int limit = flags.words.size() > 2 ? static_cast<int>(number(flags.word(2))) : 50;
        json rows = json::array();
        store->read([&](StoreTx& tx) {
            for (const auto& row : tx.ledger(id, limit))
                rows.push_back({{"time", row.time},
                                {"currency", currencyName(row.currency)},
                                {"change", row.change},
                                {"balance", row.balance},
                                {"reason", row.reason},
                                {"request", row.request}});
        });
        out << rows.dump(2) << "\n";
    } else {
        throw UsageError("unknown command " + command);
    }
    return 0;
}

}  // namespace

// Printed by the help command, by run() without a command and after a usage error, so a new
// command or flag in serve() has to be described here too.
const char* AdminCommand::help() {
    return "tolka-server admin [--db URL] [--data DIR] [--config FILE] COMMAND\n"
           "  notice add --ko TEXT [--en TEXT] [--from EPOCH] [--until EPOCH | --days N]\n"
           "  notice list\n"
           "  event add --type TYPE [--ko TEXT] [--en TEXT] [--from EPOCH] [--until EPOCH | --days "
           "N]\n"
           "            [--banner-ko URL] [--banner-en URL] [--extra TEXT]\n"
           "  event list | event remove ID           (notice remove ID too)\n"
           "  gift CUSTNO TYPE AMOUNT                 TYPE: BE strawberries, AGD gold, ARB rubies, "
           "ACH character\n"
           "  gift-all TYPE AMOUNT\n"
           "  version [NEWEST]                        show or set the newest app version\n"
           "  housead show | set FILE.json | clear    house ads of the version check\n"
           "  promotions show | set FILE.json | clear exit-popup promotions\n"
           "  player CUSTNO                           the player's record\n"
           "  ledger CUSTNO [LIMIT]                   the newest currency changes\n";
}

// UsageError is caught first because it is also a std::exception; in the other order wrong usage
// would lose the help text and exit with 1.
int AdminCommand::run(const ServerOptions& options, std::ostream& out, std::ostream& err) {
    try {
        if (options.rest.size() < 2) {
            out << help();
            return 2;
        }
        return serve(options, out);
    } catch (const UsageError& error) {
        err << "tolka-server admin: " << error.what() << "\n" << help();
        return 2;
    } catch (const std::exception& error) {
        err << "tolka-server admin: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace tolka::server
