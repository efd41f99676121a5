/*
 * Builds the game's requests to the server and passes the replies on to the managers and popups.
 * Most requests share one envelope, _connObj: prepare fills it, send serialises it onto _channel,
 * and the reply step tests the answer with readable or succeeded. Start-up is a chain in which one
 * reply sends the next request: version, login, events, attendance, friends, mail, load. Ruby
 * refreshes and nickname updates have channels and envelopes of their own, so they do not disturb
 * that chain. setGame has to come before the requests, since it makes the channels.
 */
#include "game/net/ConnectMgr.h"

#include <random>

#include "game/Game.h"
#include "game/Main.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/CharMgr.h"
#include "game/manager/EvtMgr.h"
#include "game/manager/FriendMgr.h"
#include "game/manager/HouseAdMgr.h"
#include "game/manager/MailMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/RankMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/Identity.h"
#include "game/net/ReplyReads.h"
#include "game/net/RequestChannel.h"
#include "game/screens/Intro.h"
#include "game/ui/PopContinue.h"
#include "game/ui/PopMsg.h"
#include "rules/Strawberries.h"
#include "runtime/json/JsonRead.h"
#include "runtime/json/JsonWrite.h"
#include "runtime/system/Browser.h"

namespace tolka {

// The loading overlay a request shows: none, or with its text in both languages.
struct LoadingText {
    bool shown;
    const char* ko;
    const char* en;
    // The language is resolved when the overlay is shown. Doing it in the constants below would
    // call Main::text during static initialisation.
    std::string text() const { return Main::text(ko, en); }
};

namespace {

using json = nlohmann::json;

const LoadingText NO_OVERLAY{false, "", ""};
// Unlike NO_OVERLAY this one does show the overlay, only without words, so a reply step has to
// hide it again.
const LoadingText EMPTY_OVERLAY{true, "", ""};
const LoadingText BUYING{true, "구매중입니다.", "Wait purchase.."};

constexpr const char* MORE_GAMES_PATH = "/minigame/moregames.html";

// Looks a key up without throwing: anything that is not an object, or that lacks the key, yields a
// shared null value. Lookups can therefore be nested on an incomplete reply. The result refers
// into the object passed in, which must outlive it.
const json& member(const json& object, const char* key) {
    static const json none;
    if (!object.is_object()) return none;
    const auto it = object.find(key);
    return it == object.end() ? none : *it;
}

const json& resultOf(const json& reply) {
    return member(reply, "result");
}

std::string errcodeOf(const json& reply) {
    return rt::stringOf(member(reply, "info"), "errcode");
}

PopMsg& msg() {
    return PopMsg::getInstance();
}

// A request id no other save of this account will have.
std::string freshRequestId() {
    static std::mt19937_64 source{std::random_device{}()};
    static const char* const hex = "0123456789abcdef";
    std::string id;
    // Two 64-bit draws of 16 hex digits each make 32 characters. The lowest four bits come first,
    // so a draw ending in 0x2f starts with "f2".
    for (int i = 0; i < 2; ++i) {
        std::uint64_t bits = source();
        for (int n = 0; n < 16; ++n, bits >>= 4) id.push_back(hex[bits & 15]);
    }
    return id;
}

}  // namespace

ConnectMgr& ConnectMgr::getInstance() {
    static ConnectMgr instance;
    return instance;
}

ConnectMgr::ConnectMgr() : _connObj({{"info", json::object()}, {"value", json::object()}}) {}

ConnectMgr::~ConnectMgr() = default;

void ConnectMgr::setHosts(const std::string& server, const std::string& web) {
    _serverHost = server;
    _webHost = web;
}

void ConnectMgr::detach(const Main* main) {
    // Only one Main runs at a time and the channels were made on its runtime, whichever game
    // they served.
    _channel.reset();
    _rubyChannel.reset();
    _userChannel.reset();
    // Only the registered Main clears these pointers; a detach by another one leaves them as they
    // are.
    if (main != _main) return;
    _game = nullptr;
    _main = nullptr;
}

void ConnectMgr::setGame(Game* game, Main* main) {
    _game = game;
    _main = main;
    // A second setGame keeps the channels and the envelope. After detach the channels are null, so
    // this makes new ones and starts with an empty envelope.
    if (!_channel) {
        _connObj = {{"info", json::object()}, {"value", json::object()}};
        _channel = std::make_unique<RequestChannel>(DEFAULT_TIMEOUT);
        _rubyChannel = std::make_unique<RequestChannel>(0);
        _userChannel = std::make_unique<RequestChannel>(0);
    }
    const Identity identity = Identity::read();
    // Without its token a known number cannot act: the device logs in again as at first and
    // the server finds its account by the device id.
    _custno = identity.token.empty() ? "" : identity.custno;
    _nick = identity.nick;
    _token = identity.token;
    FriendMgr::getInstance().setMyNick(_nick);
}

void ConnectMgr::reset() {
    // Unlike detach this keeps the channel objects, so new requests can be sent straight after a
    // reset.
    if (_channel) _channel->cancel();
    if (_rubyChannel) _rubyChannel->cancel();
    if (_userChannel) _userChannel->cancel();
    _connObj = {{"info", json::object()}, {"value", json::object()}};
    _intro = nullptr;
    _custno.clear();
    _nick.clear();
    _token.clear();
    _deviceId.clear();
    _attendNum = 0;
    _boardUrl.clear();
    _boardOpen.clear();
    _resultFullBanner.clear();
    _saveFlag = false;
    _saveId.clear();
    _saveBody.clear();
    _afterReset = false;
    _lastLink.clear();
    _versionListeners.clear();
}

bool ConnectMgr::busy() const {
    return _channel && _channel->busy();
}

const std::string& ConnectMgr::lastUrl() const {
    static const std::string none;
    return _channel ? _channel->lastUrl() : none;
}

std::string ConnectMgr::addressOf(Endpoint endpoint) const {
    switch (endpoint) {
        case Endpoint::Version:
            return _webHost + VERSION_PATH;
        case Endpoint::Friend:
            return _serverHost + FRIEND_PATH;
        case Endpoint::Action:
            break;
    }
    return _serverHost + ACTION_PATH;
}

// Readies the shared envelope for one request and returns its value object for the caller to fill.
// Value::Fresh empties that object, while Value::Added keeps the fields of earlier requests: a
// "berry" prepared right after a "start" still carries play_type and item_price. With withUcode
// false, a ucode left by an earlier request stays in info. The reference holds until the value is
// next replaced.
json& ConnectMgr::prepare(const std::string& flag, Value value, bool withUcode) {
    if (!_connObj["info"].is_object()) _connObj["info"] = json::object();
    if (value == Value::Fresh || !_connObj["value"].is_object()) _connObj["value"] = json::object();
    json& info = _connObj["info"];
    info["flag"] = flag;
    if (withUcode) info["ucode"] = _custno;
    // The key is erased and not merely skipped, because the reused envelope may still hold the
    // token of an earlier request.
    if (_token.empty()) {
        info.erase("token");
    } else {
        info["token"] = _token;
    }
    return _connObj["value"];
}

// The default failure step. It hides the overlay itself, so a failure path that ends here needs no
// hideLoading of its own.
void ConnectMgr::connErr() {
    msg().hideLoading();
    msg().init("conn_err");
}

void ConnectMgr::send(Endpoint endpoint, const LoadingText& loading, ReplyStep onReply,
                      FailStep onFail) {
    // The version endpoint is another host: the session token never goes there.
    json envelope = _connObj;
    if (endpoint == Endpoint::Version) envelope["info"].erase("token");
    sendBody(endpoint, rt::writeJson(envelope), loading, std::move(onReply), std::move(onFail));
}

void ConnectMgr::sendBody(Endpoint endpoint, const std::string& body, const LoadingText& loading,
                          ReplyStep onReply, FailStep onFail) {
    // Without channels, before setGame or after detach, the request is dropped: neither step runs
    // and no overlay appears.
    if (!_channel) return;
    if (loading.shown) msg().showLoading(loading.text());
    // An empty onFail becomes connErr here. A caller that passes its own step has to hide the
    // overlay and show the message itself, or call connErr from it.
    _channel->send(addressOf(endpoint), body, std::move(onReply),
                   onFail ? std::move(onFail) : FailStep(connErr));
}

// Tests the reply for the fields ReplyReads names for the flag. On a miss it has already run the
// failure step when it returns false, so the caller must not report the error again. With an empty
// onFail that step is connErr.
bool ConnectMgr::readable(const json& reply, const std::string& flag, const FailStep& onFail) {
    if (ReplyReads::holds(reply, ReplyReads::of(flag))) return true;
    if (onFail) {
        onFail();
    } else {
        connErr();
    }
    return false;
}

bool ConnectMgr::succeeded(const json& reply) {
    return errcodeOf(reply) == "TRUE";
}

// Copies the player's totals from a reply into MyDataMgr, all or none: one missing field leaves
// the whole set as it was. It is also called for refused purchases, so that the client takes over
// the server's figures then too. False means nothing was adopted.
bool ConnectMgr::adoptTotals(const json& reply, const std::string& flag) {
    const std::vector<ReadField>& totals = ReplyReads::totalsOf(flag);
    if (totals.empty() || !ReplyReads::holds(reply, totals)) return false;
    const json& result = resultOf(reply);
    MyDataMgr& data = MyDataMgr::getInstance();
    for (const ReadField& field : totals) {
        // The last part of the pointer is the field's name: one ending in "/full_time" gives
        // "full_time".
        const std::string name = field.pointer.substr(field.pointer.rfind('/') + 1);
        const int value = rt::intOf(result, name);
        if (name == "gold") data.setGold(value);
        if (name == "ruby") data.setRuby(value);
        if (name == "full_time") data.setBerryFullTime(value);
        if (name == "plus") data.setBerryPlus(value);
    }
    data.update();
    return true;
}

void ConnectMgr::finish(const Done& done, Outcome outcome) {
    if (done) done(outcome);
}

// Builds an envelope of its own instead of using _connObj, so that a background request neither
// carries along nor overwrites the fields of the request the player is waiting for. It shows no
// overlay and passes no failure step.
void ConnectMgr::sendOwn(RequestChannel& channel, const std::string& flag, json value,
                         ReplyStep onReply) {
    json info = {{"flag", flag}, {"ucode", _custno}};
    if (!_token.empty()) info["token"] = _token;
    const json envelope = {{"info", std::move(info)}, {"value", std::move(value)}};
    channel.send(addressOf(Endpoint::Action), rt::writeJson(envelope), std::move(onReply));
}

void ConnectMgr::writeIdentity() {
    Identity::writeIdentity(_custno, _nick);
}

// ---------------------------------------------------------------- version and outside links

void ConnectMgr::addVersionListener(VersionListener listener) {
    _versionListeners.push_back(std::move(listener));
}

void ConnectMgr::chkVersion(Intro& intro) {
    // Kept as a member rather than captured, because reset can clear a member and the reply step
    // can then test it.
    _intro = &intro;
    prepare("verchk", Value::Added, false);
    json& info = _connObj["info"];
    info["pub"] = Main::GAME_PUB;
    info["gid"] = Main::GAME_ID;
    send(Endpoint::Version, {true, "버전 체크중 입니다.", "Version check.."},
         [this](const json& reply) {
             if (!readable(reply, "verchk", {})) return;
             msg().hideLoading();
             const json& result = resultOf(reply);
             const std::string newest = rt::stringOf(result, "version");
             // Versions are compared as numbers, while the box gets the text. With GAME_VERSION
             // 1.2 a reply of 1.3 opens ver_err and ends the chain before initLogin; a reply of
             // 1.2 goes on.
             if (Main::GAME_VERSION < rt::numberOf(result, "version")) {
                 msg().init("ver_err", newest);
                 return;
             }
             if (HouseAdMgr* houseAds = HouseAdMgr::current()) {
                 // A reply without housead_list still initialises the ads, with an empty array.
                 const auto list = result.find("housead_list");
                 houseAds->init(list == result.end() ? json::array() : *list,
                                rt::stringOf(result, "housead_path"),
                                rt::intOf(result, "housead_time", 10),
                                rt::numberOf(result, "housealert_prob", 0));
             }
             for (const VersionListener& listener : _versionListeners) listener(result);
             // A field the reply leaves out keeps its earlier value instead of becoming empty.
             if (result.contains("board_url")) _boardUrl = rt::stringOf(result, "board_url");
             if (result.contains("board_open")) _boardOpen = rt::stringOf(result, "board_open");
             if (result.contains("result_full_banner"))
                 _resultFullBanner = rt::stringOf(result, "result_full_banner");
             // Login starts last, once the listeners have run and the board fields hold their
             // values.
             if (_intro) _intro->initLogin();
         });
}

std::string ConnectMgr::moreGamesAddress() const {
    return _webHost + MORE_GAMES_PATH + "?LANG=" + Main::LANG;
}

std::string ConnectMgr::storePageAddress() const {
    return std::string(STORE_WEB) + "/store/apps/details?id=" + STORE_ID;
}

void ConnectMgr::openLink(const std::string& address,
                          const std::vector<std::pair<std::string, std::string>>* post) {
    // Recorded even when launching is switched off, so that the dump can still report where the
    // game wanted to go.
    _lastLink = address;
    if (!_launchLinks) return;
    if (post) {
        Main::runtime().browser().openPost(address, *post);
    } else {
        Main::runtime().browser().open(address);
    }
}

void ConnectMgr::linkMoreGames() {
    openLink(moreGamesAddress());
}

void ConnectMgr::linkMarket() {
    openLink(std::string("market://details?id=") + STORE_ID);
}

void ConnectMgr::linkBoard() {
    // The address comes from the version reply; until one has supplied it, the link does nothing.
    if (_boardUrl.empty()) return;
    const std::vector<std::pair<std::string, std::string>> fields = {{"sgcode", Main::GAME_ID},
                                                                     {"app_custno", _custno}};
    openLink(_boardUrl, &fields);
}

// ---------------------------------------------------------------- account, load and save

const std::string& ConnectMgr::loginDeviceId() {
    // The id is kept in _deviceId, so that "ustate" and a following "init" name the same device
    // even when it had to be made up. An empty or "0" DEVICE_ID counts as none; a fraction of
    // 0.4821 then gives "none4821".
    if (_deviceId.empty()) _deviceId = Main::DEVICE_ID;
    if (_deviceId.empty() || _deviceId == "0") {
        // The digits of a fresh fraction, at most 16.
        _deviceId = "none" + RequestChannel::randomFraction().substr(2, 16);
    }
    return _deviceId;
}

void ConnectMgr::setNewNick(const std::string& nick) {
    const std::string id = loginDeviceId();
    _nick = nick;
    FriendMgr::getInstance().setMyNick(nick);
    json& value = prepare("ustate", Value::Added, false);
    // A first login proves nothing with an old token; it asks for a new one.
    _connObj["info"].erase("token");
    // prepare was told to leave ucode alone, so one from an earlier request could still be here.
    _connObj["info"]["ucode"] = "";
    value["id"] = id;
    value["nick"] = nick;
    send(Endpoint::Action, {true, "데이터 연동중 입니다.", "data synchronization.."},
         [this](const json& reply) {
             if (readable(reply, "ustate", {})) afterFirstLogin(reply);
         });
}

// Chooses the next step by user_state. With 0 the account's data still has to be created by
// initUser; with 1 the chain goes straight on to the events. Any other state ends the login,
// before the number and token held so far are replaced.
void ConnectMgr::afterFirstLogin(const json& reply) {
    const int state = rt::intOf(resultOf(reply), "user_state");
    if (state != 0 && state != 1) {
        // The server took the nickname but gave no account to go on with.
        if (_intro) {
            _intro->accountRefused();
        } else {
            connErr();
        }
        return;
    }
    const json& info = member(reply, "info");
    _custno = rt::stringOf(info, "ucode");
    _token = rt::stringOf(info, "token");
    Identity::writeToken(_token);
    // For a new account the number and nickname are stored only once the "init" reply has arrived,
    // though the token is stored already.
    if (state == 0) {
        initUser(false);
        return;
    }
    writeIdentity();
    getEvtData();
}

void ConnectMgr::initUser(bool reinit) {
    _afterReset = reinit;
    json& value = prepare("init", Value::Added);
    value["id"] = loginDeviceId();
    value["nick"] = _nick;
    send(Endpoint::Action, {true, "유저 데이터 생성중입니다.", "Generate new user..."},
         [this](const json&) {
             // After a reset the chain is rejoined at the mail list, skipping events, attendance
             // and friends. A new account stores its identity first and goes through all of them.
             if (_afterReset) {
                 getMailList();
                 return;
             }
             writeIdentity();
             getEvtData();
         });
}

void ConnectMgr::resetNick(const std::string& nick) {
    _nick = nick;
    FriendMgr::getInstance().setMyNick(nick);
    writeIdentity();
    // The new name already counts locally. The server is told in the background with an empty
    // reply step, so its answer changes nothing here.
    if (_userChannel) {
        sendOwn(*_userChannel, "userupdt",
                {{"mobile", FriendMgr::getInstance().getMyNumber()}, {"nick", nick}}, {});
    }
}

void ConnectMgr::load() {
    prepare("load", Value::Added);
    send(Endpoint::Action, {true, "데이터 로딩중입니다.", "Loading data.."},
         [this](const json& reply) {
             if (!readable(reply, "load", {})) return;
             const json& result = resultOf(reply);
             applyLoad(result);
             msg().hideLoading();
             const std::string& myNumber = FriendMgr::getInstance().getMyNumber();
             // The server has no number for this player while the device knows one, so it is sent
             // up together with the nickname. The separate channel keeps this apart from the
             // start-up chain.
             if (rt::stringOf(result, "mobile").empty() && !myNumber.empty() && _userChannel) {
                 sendOwn(*_userChannel, "userupdt", {{"mobile", myNumber}, {"nick", _nick}}, {});
             }
             // reset sets _intro to null; the game's own intro screen then serves instead.
             Intro* intro = _intro ? _intro : (_game ? _game->intro() : nullptr);
             if (intro) intro->initEvent();
         });
}

// Overwrites the local record with the server's, so local changes that were not saved are lost. A
// missing slot0 counts as empty and a missing slot1 as locked.
void ConnectMgr::applyLoad(const json& result) {
    MyDataMgr& data = MyDataMgr::getInstance();
    data.setLevel(rt::intOf(result, "level"));
    data.setExp(rt::intOf(result, "exp"));
    data.setGold(rt::intOf(result, "gold"));
    data.setRuby(rt::intOf(result, "ruby"));
    data.setBerryFullTime(rt::intOf(result, "full_time"));
    data.setBerryPlus(rt::intOf(result, "plus"));
    CharMgr& chars = CharMgr::getInstance();
    chars.setUsedChar(0, rt::intOf(result, "slot0", CharMgr::SLOT_EMPTY));
    chars.setUsedChar(1, rt::intOf(result, "slot1", CharMgr::SLOT_LOCKED));
    chars.parseLevel(rt::stringOf(result, "char_level"));
    for (int stage = 0; stage < MyDataMgr::MAX_STAGE; ++stage)
        data.setMyStageScore(stage, rt::intOf(result, "stage" + std::to_string(stage)));
    // Both run after the loop, when the stage scores are complete; the script's setRecord keeps
    // the same order.
    data.resetStage();
    data.syncNowStage();
    data.setMySuvScore(rt::intOf(result, "suvstage"));
    for (int item = 0; item < MyDataMgr::FREE_ITEM_COUNT; ++item)
        data.setFreeItem(item, rt::intOf(result, "item" + std::to_string(item)));
    // Without a quest list member returns null, over which the loop makes no pass.
    for (const json& quest : member(result, "quest"))
        data.setQuestData(rt::stringOf(quest, "type"), rt::intOf(quest, "play_date"));
    data.update();
}

// Builds the value of a save from the current game mode. It does more than read: a quest clear is
// used up here, so call it once per save. Stage 3 gives "stage3" and nowstage 3 in mission mode,
// or qtype "t3" for a cleared time attack. A quest that was not cleared adds neither a stage nor a
// qtype.
json ConnectMgr::saveValue(int dayscore, int gold, bool levelUp) {
    MyDataMgr& data = MyDataMgr::getInstance();
    const int now = EvtMgr::getInstance().getSvrTime();
    json value = {{"rid", _saveId},
                  {"level", data.level()},
                  {"exp", data.exp()},
                  {"gold", gold},
                  {"dayscore", dayscore}};
    if (levelUp) value["fulltime"] = now;
    const int mode = data.nowGameMode();
    const int stage = data.nowGameStage();
    if (mode == MyDataMgr::MODE_SURVIVAL) {
        value["stage"] = "suvstage";
    } else if (mode == MyDataMgr::MODE_MISSION) {
        value["stage"] = "stage" + std::to_string(stage);
        value["nowstage"] = stage;
    } else if (data.getQuestClearFlag()) {
        const std::string type =
            (mode == MyDataMgr::MODE_TIMEATTACK ? "t" : "b") + std::to_string(stage);
        value["qtype"] = type;
        value["ctime"] = now;
        // The clear travels once: the next save is another game's.
        data.setQuestClearFlag(false);
        data.setQuestData(type, now);
    }
    return value;
}

// Sends a game's result in a form that can be repeated. A retry resends the stored body with its
// old rid and ignores the other arguments; it builds a new body only if none is stored. Rebuilding
// on each retry would give a new rid and lose a quest clear that saveValue has already used up.
// _saveFlag stays false until a reply has been accepted.
void ConnectMgr::save(int dayscore, int gold, bool levelUp, bool retry) {
    _saveFlag = false;
    if (!retry || _saveBody.empty()) {
        _saveId = freshRequestId();
        prepare("save", Value::Fresh);
        _connObj["value"] = saveValue(dayscore, gold, levelUp);
        _saveBody = rt::writeJson(_connObj);
    }
    // Opens conn_resave where other requests show conn_err. It serves both a failed connection and
    // a reply that reports success but lacks the expected fields.
    const FailStep resave = [] {
        msg().hideLoading();
        msg().init("conn_resave");
    };
    // The same envelope, so that the server applies the save once whichever copy arrives.
    sendBody(
        Endpoint::Action, _saveBody, {true, "저장중...", "Saving.."},
        [this, resave](const json& reply) {
            // The fields are demanded only of a success. A reply with another errcode passes on
            // and also sets _saveFlag, which therefore means answered rather than accepted.
            if (succeeded(reply) && !readable(reply, "save", resave)) return;
            adoptTotals(reply, "save");
            _saveFlag = true;
            msg().hideLoading();
        },
        resave);
}

// ---------------------------------------------------------------- play and shop

void ConnectMgr::startGame(int itemPrice, Done done) {
    // The client proposes the stock left after spending one strawberry, reckoned on the server's
    // clock. Its own record changes only through adoptTotals, once the reply is in.
    const int now = EvtMgr::getInstance().getSvrTime();
    const MyDataMgr& data = MyDataMgr::getInstance();
    const rules::Strawberries rule;
    const rules::BerryState held = data.berries();
    // With none left the server refuses; the proposal is then that of a stock still growing.
    const rules::BerryState spent = rule.spendOne(held, now).value_or(
        rules::BerryState{held.fullTime + rule.period(), held.plus});
    json& value = prepare("start", Value::Added);
    value["play_type"] = data.nowGameMode();
    value["full_time"] = spent.fullTime;
    // full_time is sent as a value but plus as a change: if spending takes plus from 3 to 2, -1 is
    // sent.
    value["plus"] = spent.plus - held.plus;
    value["item_price"] = itemPrice;
    send(
        Endpoint::Action, EMPTY_OVERLAY,
        [this, done](const json& reply) {
            msg().hideLoading();
            if (!succeeded(reply)) {
                // Not paid for: no game, and the pre-game popup stays.
                adoptTotals(reply, "start");
                msg().init("buy_fail");
                finish(done, Outcome::Refused);
                return;
            }
            if (!readable(reply, "start", {})) return finish(done, Outcome::Failed);
            adoptTotals(reply, "start");
            // By now the new totals are in. The sound is stopped before the screen changes, and
            // the caller hears of the outcome last.
            SoundMgr::getInstance().stopAll();
            const bool survival =
                MyDataMgr::getInstance().nowGameMode() == MyDataMgr::MODE_SURVIVAL;
            if (_game) NavigationEvent::send(*_game, survival ? "rankToGame" : "mapToGame");
            finish(done, Outcome::Done);
        },
        [done] {
            connErr();
            finish(done, Outcome::Failed);
        });
}

// The popup is captured by reference, so it must still exist when the reply arrives. It is told
// true only if the errcode is TRUE and the expected fields are present.
void ConnectMgr::continueItem(PopContinue& pop) {
    prepare("continue", Value::Fresh);
    send(Endpoint::Action, BUYING, [&pop](const json& reply) {
        msg().hideLoading();
        adoptTotals(reply, "continue");
        pop.afterBuyItem(succeeded(reply) && ReplyReads::holds(reply, ReplyReads::of("continue")));
    });
}

void ConnectMgr::buyBerry(int package, int count, Done done) {
    const int now = EvtMgr::getInstance().getSvrTime();
    const rules::BerryState held = MyDataMgr::getInstance().berries();
    const rules::BerryState after = rules::Strawberries().add(held, now, count);
    json& value = prepare("berry", Value::Added);
    // Package 3 becomes "B3". As in startGame, plus is sent as a change: a stock going from 2 to 7
    // sends 5.
    value["value"] = "B" + std::to_string(package);
    value["full_time"] = after.fullTime;
    value["plus"] = after.plus - held.plus;
    send(
        Endpoint::Action, BUYING,
        [done](const json& reply) {
            msg().hideLoading();
            // A success that lacks the expected fields is treated as a refusal, because the
            // purchase could not be shown correctly from it.
            const bool bought =
                succeeded(reply) && ReplyReads::holds(reply, ReplyReads::of("berry"));
            adoptTotals(reply, "berry");
            msg().init(bought ? "end_charge" : "buy_fail");
            finish(done, bought ? Outcome::Done : Outcome::Refused);
        },
        [done] {
            connErr();
            finish(done, Outcome::Failed);
        });
}

void ConnectMgr::onoffBerry(const std::string& yn) {
    // Tested before prepare, so that without a channel the shared envelope stays as it was.
    if (!_channel) return;
    prepare("onoff_berry", Value::Fresh)["value"] = yn;
    // This request has no overlay, reply step or failure step, so the player is not told how it
    // went.
    _channel->sendUnattended(addressOf(Endpoint::Action), rt::writeJson(_connObj));
}

void ConnectMgr::buyCharSlot(int slot, Done done) {
    prepare("buyslot", Value::Added)["slot"] = slot;
    send(
        Endpoint::Action, BUYING,
        [done](const json& reply) {
            msg().hideLoading();
            adoptTotals(reply, "buyslot");
            if (!succeeded(reply) || !ReplyReads::holds(reply, ReplyReads::of("buyslot"))) {
                msg().init("buy_fail");
                return finish(done, Outcome::Refused);
            }
            CharMgr& chars = CharMgr::getInstance();
            // The slot to open is the one the reply names, not the argument. It becomes
            // SLOT_EMPTY, ready to take a character.
            chars.setUsedChar(rt::intOf(resultOf(reply), "slot"), CharMgr::SLOT_EMPTY);
            chars.update();
            finish(done, Outcome::Done);
        },
        [done] {
            connErr();
            finish(done, Outcome::Failed);
        });
}

void ConnectMgr::buyChar(const CharDraw& draw, Done done) {
    json& value = prepare("buychar", Value::Fresh);
    value["flag"] = draw.type;
    value["act"] = draw.act;
    value["char"] = draw.idx;
    value["clv"] = draw.clv;
    send(
        Endpoint::Action, NO_OVERLAY,
        [this, done](const json& reply) {
            // This purchase goes out with NO_OVERLAY, so there is no overlay for the reply step to
            // hide.
            adoptTotals(reply, "buychar");
            if (!succeeded(reply) || !ReplyReads::holds(reply, ReplyReads::of("buychar"))) {
                msg().init("buy_fail");
                return finish(done, Outcome::Refused);
            }
            // The levels are taken from the server's string and not from the draw that was sent.
            CharMgr::getInstance().parseLevel(rt::stringOf(resultOf(reply), "char_level"));
            if (_game) _game->afterCharBuy();
            finish(done, Outcome::Done);
        },
        [done] {
            connErr();
            finish(done, Outcome::Failed);
        });
}

void ConnectMgr::saveUsedChar() {
    const CharMgr& chars = CharMgr::getInstance();
    json& value = prepare("usedchar", Value::Fresh);
    value["used0"] = chars.getUsedChar(0);
    value["used1"] = chars.getUsedChar(1);
    // The reply's content is not read; its arrival only ends the overlay.
    send(Endpoint::Action, EMPTY_OVERLAY, [](const json&) { msg().hideLoading(); });
}

void ConnectMgr::connCharge(const std::string&, int package, Done done) {
    json& value = prepare("charge", Value::Added);
    value["cflag"] = "RTG";
    // Package 2 becomes "G2".
    value["value"] = "G" + std::to_string(package);
    send(
        Endpoint::Action, {true, "충전중 입니다. 잠시만 기다려주세요.", "Wait purchase.."},
        [this, done](const json& reply) {
            msg().hideLoading();
            const std::string code = errcodeOf(reply);
            Outcome outcome = Outcome::Refused;
            // These two codes get the warning sound and a box of their own, and no totals are
            // adopted. Any other unsuccessful reply ends in buy_fail. The outcome is Refused in
            // both cases.
            if (code == "E9999" || code == "E9990") {
                SoundMgr::getInstance().playCSound(SoundMgr::C_WARN);
                msg().init("err_charge");
            } else {
                const bool exchanged =
                    code == "TRUE" && ReplyReads::holds(reply, ReplyReads::of("charge"));
                adoptTotals(reply, "charge");
                msg().init(exchanged ? "end_charge" : "buy_fail");
                if (exchanged) outcome = Outcome::Done;
            }
            // Emptied so that cflag and the rest do not travel with a later Value::Added request.
            // This comes before done, which may prepare a request of its own.
            _connObj = {{"info", json::object()}, {"value", json::object()}};
            finish(done, outcome);
        },
        [done] {
            connErr();
            finish(done, Outcome::Failed);
        });
}

// Refreshes the ruby count in the background: a reply without the expected fields is dropped
// without a message and the old count stays.
void ConnectMgr::updateRuby() {
    if (!_rubyChannel) return;
    sendOwn(*_rubyChannel, "rubyinfo", json::object(), [](const json& reply) {
        if (!ReplyReads::holds(reply, ReplyReads::of("rubyinfo"))) return;
        MyDataMgr& data = MyDataMgr::getInstance();
        data.setRuby(rt::intOf(resultOf(reply), "ruby"));
        data.update();
    });
}

// ---------------------------------------------------------------- social and calendar

void ConnectMgr::getEvtData() {
    prepare("evt", Value::Fresh, false)["lang"] = Main::LANG;
    send(Endpoint::Action, {true, "이벤트 정보를 얻는중입니다.", "Incoming event data.."},
         [this](const json& reply) {
             if (!readable(reply, "evt", {})) return;
             EvtMgr& events = EvtMgr::getInstance();
             // The clock sits in info, not in result. It is set before the events are read, and
             // startGame, buyBerry and saveValue later take their current time from it.
             events.setSvrTime(rt::intOf(member(reply, "info"), "svrtime"));
             events.setEvtData(resultOf(reply));
             connAttend();
         });
}

void ConnectMgr::connAttend() {
    prepare("attend", Value::Added);
    send(Endpoint::Action, {true, "출석 체크중입니다.", "Check in attendance.."},
         [this](const json& reply) {
             _attendNum = 0;
             // A refusal is no error here: the attendance stays 0 and the chain goes on to the
             // friends. Only a success without its fields stops the chain, through connErr.
             if (succeeded(reply)) {
                 if (!readable(reply, "attend", {})) return;
                 _attendNum = rt::intOf(resultOf(reply), "attend");
             }
             chkFriendPresent();
         });
}

void ConnectMgr::chkFriendPresent() {
    FriendMgr& friends = FriendMgr::getInstance();
    // The contacts are set up before their numbers are read for the request.
    friends.init();
    json numbers = json::array();
    for (const std::string& number : friends.getFriNumber()) numbers.push_back(number);
    // Keeps the array from being empty: a player without contacts sends ["1"].
    if (numbers.empty()) numbers.push_back("1");
    prepare("friend_list", Value::Fresh)["friend"] = std::move(numbers);
    send(Endpoint::Friend, {true, "친구 목록 로딩중..", "Loading friends list.."},
         [this](const json& reply) {
             if (!readable(reply, "friend_list", {})) return;
             FriendMgr::getInstance().setRealFriend(member(resultOf(reply), "list"));
             getMailList();
         });
}

// Reached from the friend list at start-up and from initUser after a reset. The mailbox is filled
// before load, the last request of the chain, is sent.
void ConnectMgr::getMailList() {
    prepare("mail_list", Value::Fresh, false);
    send(Endpoint::Action, {true, "메일함 확인중입니다.", "Checking the mailbox.."},
         [this](const json& reply) {
             if (!readable(reply, "mail_list", {})) return;
             MailMgr::getInstance().init(member(resultOf(reply), "list"));
             load();
         });
}

// Unlike getMail this adopts no totals from the reply; the errcode alone decides the outcome. The
// sender's nickname travels with the gift.
void ConnectMgr::sendMail(const std::string& receiver, const std::string& type, int amount,
                          Done done) {
    json& value = prepare("send_mail", Value::Fresh);
    value["r_custno"] = receiver;
    value["s_nick"] = _nick;
    value["t_type"] = type;
    value["t_data"] = amount;
    send(
        Endpoint::Action, EMPTY_OVERLAY,
        [done](const json& reply) {
            msg().hideLoading();
            finish(done, succeeded(reply) ? Outcome::Done : Outcome::Refused);
        },
        [done] {
            connErr();
            finish(done, Outcome::Failed);
        });
}

void ConnectMgr::getMail(const MailData& mail, Done done) {
    json& value = prepare("get_mail", Value::Fresh);
    value["seqnum"] = mail.seqnum;
    // Sent for this type only. The mail is read here in full and not captured, so it may be gone
    // by the time the reply arrives.
    if (mail.type == "ACH") value["char_level"] = CharMgr::getInstance().getPresentChar();
    send(
        Endpoint::Action, EMPTY_OVERLAY,
        [done](const json& reply) {
            msg().hideLoading();
            adoptTotals(reply, "get_mail");
            const json& level = member(resultOf(reply), "char_level");
            // The characters change only when the reply holds their levels as a string; without
            // one they stay as they are.
            if (level.is_string()) CharMgr::getInstance().parseLevel(level.get<std::string>());
            finish(done, succeeded(reply) ? Outcome::Done : Outcome::Refused);
        },
        [done] {
            connErr();
            finish(done, Outcome::Failed);
        });
}

// ---------------------------------------------------------------- rankings

void ConnectMgr::getRankData(const std::string& type, int start, int count) {
    // Call this through RankMgr::getMoreRank, which notes the type that setMoreRank files the
    // reply under; a direct call would fill the list asked for before. The type "week" gives the
    // flag "rank_week".
    const std::string flag = "rank_" + type;
    json& value = prepare(flag, Value::Fresh);
    value["sidx"] = start;
    value["lcnt"] = count;
    if (type == "friend" || type == "mis_friend") {
        value["friend"] = FriendMgr::getInstance().getFriNumber();
    }
    if (type == "mis_total" || type == "mis_friend") {
        // Mission lists belong to one stage, the current one, so it has to be set before they are
        // asked for.
        value["stage"] = MyDataMgr::getInstance().nowGameStage();
    }
    send(Endpoint::Action, {true, "랭킹 데이터 얻는중..", "Loading rank data.."},
         [this, flag](const json& reply) {
             if (!readable(reply, flag, {})) return;
             RankMgr& ranks = RankMgr::getInstance();
             // The list is cached before the ranking screen may be opened below, so that getRank
             // already finds it there.
             ranks.setMoreRank(reply);
             msg().hideLoading();
             // The flag tested is the one inside the reply's result. Friend and mission replies
             // only fill their lists and open no screen here.
             if (!ranks.rankFlag && rt::stringOf(resultOf(reply), "flag") == "rank_week" && _game)
                 _game->gotoInRank();
         });
}

}  // namespace tolka
