#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "runtime/anim/Clock.h"

namespace tolka {

class Game;
class Intro;
class Main;
class PopContinue;
class RequestChannel;
struct CharDraw;
struct LoadingText;
struct MailData;

// The game's only client of its servers. Every action is one POST of a JSON envelope
// ({info: {flag, ucode, token, pub, gid}, value: {...}}) as the form field "myObject"; the reply
// is JSON with info.errcode ("TRUE" on success) and result. Requests on the shared channel show
// the loading overlay and end after 12 s with "conn_err"; a late answer is dropped with the
// request. The server owns every value: replies write their totals into the player record.
//
// Callers may pass a Done callback; it runs once, after the reply steps of the action, with
// the outcome: Done ("TRUE"), Refused (another code) or Failed (no usable answer in time). It
// never runs for a request that another one replaced.
class ConnectMgr {
  public:
    static constexpr rt::Millis DEFAULT_TIMEOUT = 12000;
    static constexpr const char* VERSION_PATH = "/minigame/game_action6.php";
    static constexpr const char* ACTION_PATH = "/android/Tolka/item_action_v1.1.php";
    static constexpr const char* FRIEND_PATH = "/android/Tolka/friend_list.php";
    // The application's id in the phone's store, and the store's web address for links.
    static constexpr const char* STORE_ID = "com.zad.tolka";
    static constexpr const char* STORE_WEB = "https://play.google.com";

    enum class Outcome { Done, Refused, Failed };
    using Done = std::function<void(Outcome)>;
    using VersionListener = std::function<void(const nlohmann::json& result)>;

    static ConnectMgr& getInstance();

    ConnectMgr(const ConnectMgr&) = delete;
    ConnectMgr& operator=(const ConnectMgr&) = delete;
    ~ConnectMgr();

    // The game server (action and friend-list endpoints) and the maker's web host (version
    // endpoint, more games), "http(s)://host[:port]" without a trailing "/".
    void setHosts(const std::string& server, const std::string& web);
    // Wiring, once the display tree exists: makes the envelope and channels the first time,
    // then reads the identity file.
    void setGame(Game* game, Main* main);
    // Main is going away, and with it the runtime whose clock and HTTP client the channels
    // use: the channels go first (setGame makes them again).
    void detach(const Main* main);
    // Back to a process that has talked to nobody (tests): no identity, no requests, no
    // listeners; hosts and wiring stay.
    void reset();

    // --- frame, version check, identity, outside links ---
    // The version check; a passed check hands on to intro.initLogin().
    void chkVersion(Intro& intro);
    const std::string& getCustno() const { return _custno; }
    // The game server's address, and the session token the profile upload carries.
    const std::string& serverHost() const { return _serverHost; }
    // The maker's web host (version check, more games, promotion click logs).
    const std::string& webHost() const { return _webHost; }
    const std::string& getToken() const { return _token; }
    const std::string& getNick() const { return _nick; }
    bool getResultFullBanner() const { return _resultFullBanner == "true"; }
    const std::string& getBoardUrl() const { return _boardUrl; }
    // Called with the whole result of each passed version check (house ads, ads).
    void addVersionListener(VersionListener listener);
    // The maker's page of other games, with "?LANG=" and the language.
    void linkMoreGames();
    // The game's page in the phone's store.
    void linkMarket();
    // The board address of the version reply, as a form POST of sgcode and app_custno.
    void linkBoard();
    // Any address, in the device browser or the store ("market://" addresses): promotions.
    void linkTo(const std::string& address) { openLink(address); }
    std::string moreGamesAddress() const;
    // Whether links open the device browser (the window) or are only noted (headless, tests).
    void setLaunchLinks(bool launch) { _launchLinks = launch; }
    // Opens an address in the device browser (or only notes it, see setLaunchLinks); with post
    // as a form POST of those fields.
    void openLink(const std::string& address,
                  const std::vector<std::pair<std::string, std::string>>* post = nullptr);
    // The last address a link asked for ("" before the first).
    const std::string& lastLink() const { return _lastLink; }
    // The store page as a web address (the invitation carries it).
    std::string storePageAddress() const;

    // --- account, load and save ---
    // First login with the nickname typed ("ustate"); a new account goes on to "init".
    void setNewNick(const std::string& nick);
    // "init": creates the account after a first login, or re-initialises it after a data
    // reset (reinit), after which the chain resumes at the mail list.
    void initUser(bool reinit = false);
    // A new nickname: kept in the identity file and sent with the phone number ("userupdt").
    void resetNick(const std::string& nick);
    // "load": the whole record; the last step of the login chain.
    void load();
    // Saves a game: dayscore is its score when a new best, else 0; gold the change. retry sends
    // the last save again unchanged (the player's answer to "conn_resave").
    void save(int dayscore, int gold, bool levelUp, bool retry = false);
    // False from the start of a save until its reply has been handled.
    bool getSaveFlag() const { return _saveFlag; }

    // --- play and shop ---
    // "start": one strawberry and the items' gold; the reply enters the game, a refusal shows
    // "buy_fail" and the pre-game popup stays.
    void startGame(int itemPrice = 0, Done done = {});
    // "continue": 5 rubies; the answer goes to pop.afterBuyItem.
    void continueItem(PopContinue& pop);
    // "berry": package 1..6 of count strawberries for rubies.
    void buyBerry(int package, int count, Done done = {});
    // "onoff_berry": "Y" accepts friends' strawberries, "N" refuses them; no reply is read.
    void onoffBerry(const std::string& yn);
    // "buyslot": opens the second character slot.
    void buyCharSlot(int slot, Done done = {});
    // "buychar": sends the draw CharMgr made; success ends the draw animation.
    void buyChar(const CharDraw& draw, Done done = {});
    // "usedchar": the characters in both slots.
    void saveUsedChar();
    // "charge": exchanges rubies for gold, kind "gold", package 1..6.
    void connCharge(const std::string& kind, int package, Done done = {});
    // "rubyinfo" on a channel of its own: the current ruby count.
    void updateRuby();

    // --- social and calendar; the login chain evt, attend, friend_list, mail_list, load ---
    void getEvtData();
    void connAttend();
    int getAttend() const { return _attendNum; }
    // The attendance popup has shown the card: whatever the value, the count becomes 0.
    void setAttend(int) { _attendNum = 0; }
    void chkFriendPresent();
    void getMailList();
    // "send_mail": a gift to another player (one strawberry "BE", 1 to a friend).
    void sendMail(const std::string& receiver, const std::string& type, int amount, Done done = {});
    // "get_mail": collects a gift; the totals of the reply go to the record.
    void getMail(const MailData& mail, Done done = {});

    // --- rankings ---
    // "rank_" + type ("week", "friend", "mis_total", "mis_friend"); the reply goes to RankMgr.
    void getRankData(const std::string& type, int start, int count);

    // --- what the client holds, for the screens, dumps and tests ---
    const nlohmann::json& envelope() const { return _connObj; }
    // A request under way on the shared channel.
    bool busy() const;
    // The address of the last request on the shared channel, with its "ran" query.
    const std::string& lastUrl() const;
    const std::string& deviceId() const { return _deviceId; }
    bool hasToken() const { return !_token.empty(); }
    // The request id of the last save ("" before the first).
    const std::string& lastSaveId() const { return _saveId; }

  private:
    enum class Endpoint { Version, Action, Friend };
    enum class Value { Fresh, Added };
    using ReplyStep = std::function<void(const nlohmann::json& reply)>;
    using FailStep = std::function<void()>;

    ConnectMgr();

    std::string addressOf(Endpoint endpoint) const;
    // Sets info.flag (and ucode and the token for the game server) and starts value afresh or
    // keeps the previous request's fields.
    nlohmann::json& prepare(const std::string& flag, Value value, bool withUcode = true);
    // Sends the envelope on the shared channel with the overlay text; onFail defaults to
    // hiding the overlay and "conn_err".
    void send(Endpoint endpoint, const LoadingText& loading, ReplyStep onReply,
              FailStep onFail = {});
    void sendBody(Endpoint endpoint, const std::string& body, const LoadingText& loading,
                  ReplyStep onReply, FailStep onFail);
    // The shared failure: overlay hidden, "conn_err".
    static void connErr();
    // True when the reply holds what the action reads; else the request fails as if no
    // answer came.
    bool readable(const nlohmann::json& reply, const std::string& flag, const FailStep& onFail);
    // Writes the totals of a reply into the record when it holds them all; true when it did.
    static bool adoptTotals(const nlohmann::json& reply, const std::string& flag);
    static bool succeeded(const nlohmann::json& reply);
    static void finish(const Done& done, Outcome outcome);
    // An envelope of its own on a channel of its own, without overlay, time-out or message.
    void sendOwn(RequestChannel& channel, const std::string& flag, nlohmann::json value,
                 ReplyStep onReply);
    void writeIdentity();
    // The device id sent at first login ("none" + digits when the device gives none).
    const std::string& loginDeviceId();
    // After ustate: a new account is made, an existing one goes on with the chain.
    void afterFirstLogin(const nlohmann::json& reply);
    void applyLoad(const nlohmann::json& result);
    nlohmann::json saveValue(int dayscore, int gold, bool levelUp);

    Game* _game = nullptr;
    Main* _main = nullptr;
    Intro* _intro = nullptr;
    std::string _serverHost;
    std::string _webHost;
    std::string _custno;
    std::string _nick;
    std::string _token;
    std::string _deviceId;
    nlohmann::json _connObj;
    std::unique_ptr<RequestChannel> _channel;
    std::unique_ptr<RequestChannel> _rubyChannel;
    std::unique_ptr<RequestChannel> _userChannel;
    int _attendNum = 0;
    std::string _boardUrl;
    std::string _boardOpen;
    std::string _resultFullBanner;
    bool _saveFlag = false;
    std::string _saveId;
    std::string _saveBody;
    bool _afterReset = false;
    bool _launchLinks = false;
    std::string _lastLink;
    std::vector<VersionListener> _versionListeners;
};

}  // namespace tolka
