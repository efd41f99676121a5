/*
 * Runs the game's one message box from a table of keys. init looks up the key, sets text, buttons
 * and sound, and starts the opening tween; a delayed reveal then brings in the text and, for the
 * nickname keys, the input. pressOk branches on the key, while pressCancel just closes. Closing
 * goes through destroy, which also opens the next message queued by reinit, so _type and _data may
 * already belong to another message when it returns. The counter _serial makes delayed calls of
 * replaced or closed messages do nothing.
 */
#include "game/ui/PopMsg.h"

#include <algorithm>
#include <stdexcept>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/RankMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/ui/PopSetup.h"
#include "rules/Characters.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/TextInput.h"

namespace tolka {

namespace {

// Does not own the box: the constructor sets it and the destructor clears it, whoever holds the
// box by then.
PopMsg* g_instance = nullptr;
// Owns the box from its first use until release hands it over; empty after that.
std::unique_ptr<PopMsg> g_unowned;

struct MsgKey {
    const char* key;
    int layout;  // 1: OK alone, 2: OK and cancel
    int sound;   // common sound id, or GENERAL_17 for the charge jingle
    const char* ko;
    const char* en;
};

// A marker, not a sound id: init compares against it and then calls playSound(17) in place of
// playCSound.
constexpr int GENERAL_17 = -17;

// A new message needs a row here and, if OK must do more than close the box, a branch in pressOk.
// The row order is free as long as the keys stay unique, since findKey takes the first match.
constexpr MsgKey MSG_KEYS[] = {
    {"new_nick", 2, SoundMgr::C_POP_OPEN, "닉네임을 입력해주세요.", "Please enter your NICKNAME."},
    {"reset_nick", 2, SoundMgr::C_POP_OPEN, "닉네임을 입력해주세요.",
     "Please enter your NICKNAME."},
    {"conn_err", 1, SoundMgr::C_WARN,
     "네트워크 접속이 원할하지 않습니다.\n잠시후에 다시 실행해주세요.",
     "Network connection error."},
    {"ver_err", 1, SoundMgr::C_WARN,
     "새로운 버전으로 업데이트가 필요합니다.\n\"OK\"를 눌러서 확인해보세요.",
     "New version released.\n Press the OK button to update."},
    {"reset", 2, SoundMgr::C_WARN,
     "모든 데이터를 초기화 합니다!\n 초기화시 레벨, 골드, 아이템 정보가 \n모두 사라지며 복구할 수 "
     "없습니다.\n 초기화 하시겠습니까?",
     "Erase all data!!\n Are you sure you want to erase\nall data?"},
    {"reset_confirm", 2, SoundMgr::C_WARN,
     "정말 모든 데이터를 초기화 하시겠습니까?\n 초기화 후 데이터는 복구할 수 없습니다.",
     "REALLY ERASE ALL DATA?"},
    {"link_charge", 2, SoundMgr::C_WARN, "골드가 부족합니다.\n골드를 충전할까요?",
     "NOT ENOUGH GOLD\nDo you need more gold?"},
    {"link_rubycharge", 2, SoundMgr::C_WARN, "루비가 부족합니다.\n루비를 충전할까요?",
     "NOT ENOUGH RUBY\nDo you need more ruby?"},
    {"link_berry", 2, SoundMgr::C_WARN,
     "딸기가 부족합니다.\n친구들에게 딸기를 요청하거나 상점에서 구매해야합니다.\n딸기를 "
     "구매할까요?",
     "NOT ENOUGH STRAWBERRY\nDo you need more strawberry?"},
    {"conn_resave", 1, SoundMgr::C_WARN,
     "네트워크 접속이 원할하지 않습니다.\n다시 저장하시려면 OK를 눌러주세요.",
     "Network connection error. press \"OK\" to save again."},
    {"end_charge", 1, GENERAL_17, "충전이 완료되었습니다.", "Charging complete."},
    {"err_charge", 1, SoundMgr::C_WARN, "충전에 오류가 발생했습니다.\n관리자에게 문의해주세요.",
     "Charging error."},
    {"buy_fail", 1, SoundMgr::C_WARN, "구매에 실패했습니다.", "Buying failed."},
    {"notice", 1, SoundMgr::C_WARN, "", ""},
    {"gotoSurvival", 2, SoundMgr::C_WARN, "서바이벌 모드로 이동할까요?", "Go to Survival Mode?"},
    {"gotoMission", 2, SoundMgr::C_WARN, "도전 모드로 이동할까요?", "Go to Challenge Mode?"},
    {"berry_full", 1, SoundMgr::C_WARN, "딸기 보관함이 꽉차서 지금은 못 받습니다.",
     "Can not receive now because the storage of strawberry is full ."},
    {"buy_char_slot", 2, SoundMgr::C_WARN,
     "캐릭터 슬롯을 추가해서 더 많은 캐릭터를 장착할 수 있어요. 캐릭터 슬롯을 확장할까요?",
     "If you expand the character slots, you can use more character. Would you want to expand?"},
};

// Points into the constant table, so the result stays valid for good; null for a key without a
// row, which callers must check.
const MsgKey* findKey(const std::string& key) {
    const auto it = std::find_if(std::begin(MSG_KEYS), std::end(MSG_KEYS),
                                 [&key](const MsgKey& k) { return key == k.key; });
    return it == std::end(MSG_KEYS) ? nullptr : it;
}

bool isNickKey(const std::string& key) {
    return key == "new_nick" || key == "reset_nick";
}

// The pointer form of any_cast gives null, not an exception, when the datum is missing or is not
// exactly a std::string; a string literal stored in the any therefore gives no text either.
// Carriage returns are dropped, so "a\r\nb" becomes "a\nb".
std::string noticeText(const std::any& data) {
    const std::string* text = std::any_cast<std::string>(&data);
    if (!text) return "";
    std::string out = *text;
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
    return out;
}

// Seconds. The scale tween and the delay before reveal share it, so the text comes in as the box
// reaches full size.
constexpr double OPEN_TIME = 0.2;

}  // namespace

// The constructor registers the box in g_instance, so this still finds it after release has
// emptied g_unowned.
PopMsg& PopMsg::getInstance() {
    if (!g_instance) g_unowned.reset(new PopMsg());
    return *g_instance;
}

// Works once per box: the first call makes the box if needed and gives it away, a second finds
// g_unowned empty and throws.
std::unique_ptr<PopMsg> PopMsg::release() {
    getInstance();
    if (!g_unowned) throw std::logic_error("인스턴스 생성 오류");
    return std::move(g_unowned);
}

// Lays the parts out around the origin, back to front, and leaves the box hidden. The buttons get
// no place yet, because that depends on the message's layout and the language.
PopMsg::PopMsg() {
    if (g_instance) throw std::logic_error("인스턴스 생성 오류");
    g_instance = this;
    setName("PopMsg");
    // The backdrop covers the whole stage and takes every touch meant for what lies beneath.
    auto* backdrop = add<rt::Quad>(1600, 960, 0x222222);
    backdrop->setPosition(-800, -480);
    backdrop->setAlpha(0.2f);
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    _background = add<rt::Image>(atlas.texture("popBg0000"_game2));
    _background->setPosition(-_background->width() / 2, -_background->height() / 2);
    _msgTxt = add<rt::TextField>(320, 180, "", "Verdana", 16, 0x3A2A1A);
    _msgTxt->setName("msgTxt");
    _msgTxt->setPosition(-160, -_background->height() / 2 + 30);
    _inputReal = add<rt::TextInput>(Main::runtime(), 300, 30, 20);
    _inputReal->setName("inputReal");
    _inputReal->setPosition(90 - 240, 0);
    _inputReal->setVisible(false);
    _okBtn = add<rt::Button>(atlas.texture("okBtn0000"_game2));
    _okBtn->setName("okBtn");
    _cancelBtn = add<rt::Button>(atlas.texture("cancelBtn0000"_game2));
    _cancelBtn->setName("cancelBtn");
    setVisible(false);
}

PopMsg::~PopMsg() {
    if (g_instance == this) g_instance = nullptr;
}

// Any language other than "ko" gets the English text.
std::string PopMsg::textOf(const std::string& key, const std::string& lang) {
    const MsgKey* entry = findKey(key);
    if (!entry) return "";
    return lang == "ko" ? entry->ko : entry->en;
}

void PopMsg::setLayout(int layout) {
    _layout = layout;
    const bool ko = Main::LANG == "ko";
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    // New faces go on before anything is placed, because the positions below are worked out from
    // the buttons' sizes.
    _okBtn->setUpState(atlas.texture(ko ? "okBtn0000"_game2 : "okBtn0001"_game2));
    _cancelBtn->setUpState(atlas.texture(ko ? "cancelBtn0000"_game2 : "cancelBtn0001"_game2));
    // Keeps the OK button's lower edge 24 above the background's: with a background 300 high and a
    // button 50 high, y is 150 - 50 - 24 = 76 and the button ends at 126.
    const float y = _background->height() / 2 - _okBtn->height() - 24;
    if (layout == 1) {
        _okBtn->setPosition(-_okBtn->width() / 2, y);
        _cancelBtn->setVisible(false);
    } else {
        _okBtn->setPosition(-_okBtn->width() - 12, y);
        _cancelBtn->setPosition(12, y);
        _cancelBtn->setVisible(true);
    }
}

// Can be called while another message shows. A key without a row still opens the box, with OK
// alone and the warning sound.
void PopMsg::init(const std::string& key, const std::any& data) {
    rt::Scheduler& scheduler = Main::runtime().scheduler();
    // A tween left from the previous message would go on scaling the box against the new one.
    scheduler.removeTweens(this);
    setScale(0.5f);
    scheduler.tween(this, rt::seconds(OPEN_TIME), rt::Easing::easeOutBack)->scaleTo(1);

    _type = key;
    _data = data;
    _msgTxt->setVisible(false);
    _inputReal->blur();
    _inputReal->setVisible(false);

    const MsgKey* entry = findKey(key);
    if (key == "notice") {
        _msgTxt->setText(noticeText(data));
    } else {
        _msgTxt->setText(textOf(key, Main::LANG));
    }
    setLayout(entry ? entry->layout : 1);
    SoundMgr& sound = SoundMgr::getInstance();
    const int opening = entry ? entry->sound : SoundMgr::C_WARN;
    if (opening == GENERAL_17) {
        sound.playSound(17);
    } else {
        sound.playCSound(opening);
    }
    if (isNickKey(key)) {
        _inputReal->setValue(ConnectMgr::getInstance().getNick());
    }

    // The text and the input appear only if this same message still shows by then.
    const unsigned serial = ++_serial;
    // If message A took serial 4 and B replaces it with 5, A's call arrives with 4 and is dropped;
    // B's text waits for its own call.
    scheduler.delayCall(rt::seconds(OPEN_TIME), [this, serial] { reveal(serial); });
    attach();
    setVisible(true);
}

void PopMsg::reveal(unsigned serial) {
    if (serial != _serial || !visible()) return;
    _msgTxt->setVisible(true);
    if (isNickKey(_type)) {
        _inputReal->setVisible(true);
        _inputReal->focus();
    }
}

// Waiting messages keep their order and are not merged: the same key queued twice shows twice.
void PopMsg::reinit(const std::string& key, const std::any& data) {
    if (visible()) {
        _nextPopData.emplace_back(key, data);
        return;
    }
    init(key, data);
}

// init may run again without a destroy in between, as when "reset" turns into "reset_confirm". The
// id checks keep one listener per button; with two, a single tap would run the action twice.
void PopMsg::attach() {
    if (!_okListener) {
        _okListener =
            _okBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { pressOk(); });
    }
    if (!_cancelListener) {
        _cancelListener = _cancelBtn->addEventListener(rt::Event::TRIGGERED,
                                                       [this](rt::Event&) { pressCancel(); });
    }
}

void PopMsg::detach() {
    _okBtn->removeEventListener(_okListener);
    _cancelBtn->removeEventListener(_cancelListener);
    // Zero means not listening, which lets the next attach register again.
    _okListener = 0;
    _cancelListener = 0;
}

// Only hides the box; the object lives on for the next init.
void PopMsg::destroy() {
    detach();
    // Makes a reveal that is still pending out of date.
    ++_serial;
    _inputReal->blur();
    _inputReal->setVisible(false);
    setVisible(false);
    if (!_nextPopData.empty()) {
        // The entry is moved into locals because pop_front destroys the queue's own copy before
        // init reads it.
        auto [key, data] = std::move(_nextPopData.front());
        _nextPopData.pop_front();
        init(key, data);
    }
}

std::string PopMsg::inputText() const {
    return _inputReal->value();
}

void PopMsg::navigate(const std::string& id) {
    NavigationEvent::send(*this, id);
}

void PopMsg::pressOk() {
    if (!visible()) return;
    SoundMgr& sound = SoundMgr::getInstance();
    // A copy, since destroy can start a queued message and overwrite _type while this one is still
    // being handled.
    const std::string key = _type;
    if (isNickKey(key)) {
        const std::string nick = inputText();
        // An empty nickname keeps the box open for another try.
        if (nick.empty()) {
            sound.playCSound(SoundMgr::C_WARN);
            return;
        }
        // Copied for the same reason as the key. The box also closes before ConnectMgr is called,
        // so this destroy cannot close a message which that call might raise.
        const std::any data = _data;
        destroy();
        sound.playCSound(SoundMgr::C_CLICK);
        if (key == "new_nick") {
            ConnectMgr::getInstance().setNewNick(nick);
            return;
        }
        ConnectMgr::getInstance().resetNick(nick);
        // Two checks: the datum may hold something other than a PopSetup*, or hold a null one.
        if (PopSetup* const* setup = std::any_cast<PopSetup*>(&data); setup && *setup) {
            (*setup)->updateNick(nick);
        }
        return;
    }
    if (key == "ver_err") {
        // The box stays: the game goes no further until it is updated.
        ConnectMgr::getInstance().linkMarket();
        return;
    }
    if (key == "reset") {
        // Asks the second question in the same box; going through destroy would let a queued
        // message in between.
        init("reset_confirm");
        return;
    }
    if (key == "reset_confirm") {
        sound.stopAll();
        // Without a game set, the popups are skipped but the navigation below still goes out.
        if (_game) {
            _game->setResetFlag(true);
            _game->hidePop("setup");
            _game->hideReady();
        }
        const bool survival = MyDataMgr::getInstance().nowGameMode() == MyDataMgr::MODE_SURVIVAL;
        navigate(survival ? "rankToIntro" : "mapToIntro");
        destroy();
        return;
    }
    if (key == "link_charge" || key == "link_rubycharge" || key == "link_berry") {
        // "link_rubycharge" fails both comparisons and so ends at "ruby".
        const char* pop = key == "link_charge" ? "gold" : key == "link_berry" ? "berry" : "ruby";
        if (_game) _game->showPop(pop);
        destroy();
        return;
    }
    if (key == "conn_resave") {
        showLoading();
        destroy();
        ConnectMgr::getInstance().save(0, 0, false, true);
        return;
    }
    if (key == "gotoSurvival") {
        destroy();
        RankMgr& ranks = RankMgr::getInstance();
        // With rankFlag unset, this branch only asks for the weekly ranking and does not navigate
        // itself.
        if (ranks.rankFlag) {
            navigate("mapToRank");
        } else {
            ranks.getMoreRank("week", 0, 100);
        }
        return;
    }
    if (key == "gotoMission") {
        destroy();
        navigate("rankToMap");
        return;
    }
    if (key == "buy_char_slot") {
        // Having exactly the price is enough, as only a smaller amount is turned away.
        if (MyDataMgr::getInstance().ruby() < rules::Characters::SLOT_RUBY_PRICE) {
            // In place of this box, so that a queued message still waits its turn.
            init("link_rubycharge");
            return;
        }
        destroy();
        ConnectMgr::getInstance().buyCharSlot(1);
        return;
    }
    // Keys without a branch above, such as "buy_fail" or "berry_full", just click and close.
    sound.playCSound(SoundMgr::C_CLICK);
    destroy();
}

// Ignores the key and the layout: called directly, it also closes a message that shows OK alone.
void PopMsg::pressCancel() {
    if (!visible()) return;
    SoundMgr::getInstance().playCSound(SoundMgr::C_CLICK);
    destroy();
}

// Passes straight to the game and does nothing until setGame has been called; the message box's
// own state is not touched.
void PopMsg::showLoading(const std::string& text) {
    if (_game) _game->showLoading(text);
}

void PopMsg::hideLoading() {
    if (_game) _game->hideLoading();
}

}  // namespace tolka
