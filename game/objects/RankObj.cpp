/*
 * Draws one line of a ranking list from pieces made once and refilled for each use. init chooses
 * between a row filled from RankData, the player's own line filled from the local managers, and a
 * hidden empty row. Rank, picture and berry button each have a helper that these paths share. The
 * button's current frame is also its state: a touch reads it, sends the request, and then updates
 * the button, the cached lists and the row's own copy together.
 */
#include "game/objects/RankObj.h"

#include <algorithm>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/manager/CharMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/RankMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/NumObj.h"
#include "game/objects/NumObjM2.h"
#include "game/util/ImageLoader.h"
#include "game/util/ProfilePicture.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/input/TouchEvent.h"

namespace tolka {

namespace {

constexpr std::uint32_t INK = 0x5A3A1A;
constexpr const char* INITIAL_NAME = "KOVARIDA";
constexpr float THUMB_SIZE = 58;
constexpr float RANK_X = 38;
constexpr float RANK_Y = 33;
// The five-digit own rank starts further left below 10000, so its digits stay centred.
constexpr float RANK5_X = 44;
constexpr float RANK5_X_SHORT = 36;

template <class T>
T* at(T* piece, float x, float y) {
    piece->setPosition(x, y);
    return piece;
}

}  // namespace

RankObj::RankObj(std::string pictureHost) : _pictureHost(std::move(pictureHost)) {
    setName("RankObj");
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    _bg = add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("rankObj"_game2), 1);
    _medal = at(add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("rankMedal"_game2), 1),
                14, 9);
    // Two rank displays share the spot, and showRank shows one of them: three places for ordinary
    // ranks, five for a high own rank.
    _rank3 = at(add<NumObjM2>(3, 3, false), RANK_X, RANK_Y - 12);
    _rank5 = at(add<NumObjM2>(5, 3, false), RANK5_X, RANK_Y - 12);
    _rank3->init();
    _rank5->init();
    _unranked = at(add<rt::TextField>(40, 30, "-", "Verdana", 22, INK, true), RANK_X - 20, 18);
    _unranked->setName("rankNone");
    _unranked->setTouchable(false);
    _picture = at(add<rt::Image>(atlas.texture("defaultThumb0000"_game2)), 70, 4);
    _picture->setName("rankThumb");
    _picture->setWidth(THUMB_SIZE);
    _picture->setHeight(THUMB_SIZE);
    _name = at(add<rt::TextField>(112, 26, INITIAL_NAME, "Verdana", 17, INK, true), 136, 5);
    _name->setName("rankName");
    _name->setHAlign(rt::HAlign::Left);
    _levelTxt = at(add<rt::TextField>(24, 22, "Lv", "Verdana", 13, INK, true), 248, 7);
    _level = at(add<NumObj>(2, 3, false), 270, 6);
    _score = at(add<NumObj>(6, 3, false), 136, 36);
    _score->setName("rankScore");
    _scoreBig = at(add<NumObj>(6, 2, false), 136, 31);
    _scoreBig->setName("rankScoreBig");
    _char = at(add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("rankChar"_game2), 1),
               296, 5);
    _berryBtn =
        at(add<rt::MovieClip>(Main::runtime().scheduler(), atlas.frames("rankBerryBtn"_game2), 1),
           358, 13);
    // Gives the button a valid frame and name before any data arrives.
    showBerry(BERRY_ON);
    for (rt::DisplayObject* piece :
         std::initializer_list<rt::DisplayObject*>{_medal, _picture, _name, _levelTxt}) {
        piece->setTouchable(false);
    }
    init(KIND_TOTAL);
}

// Defined here, where ImageLoader is a complete type, which unique_ptr needs to delete it.
RankObj::~RankObj() = default;

void RankObj::showPicture(const std::string& custno) {
    _pictureUrl = ProfilePicture::address(_pictureHost, custno);
    // The new loader is made before the assignment frees the old one, so the paths that lead here
    // run resetPicture first and no two loaders hold the picture at once.
    _loader = std::make_unique<ImageLoader>(_pictureUrl, _picture);
}

void RankObj::showRank(int rank, bool own) {
    // Only the own line can go wide. An own rank of 999 stays on three places, 4321 takes five at
    // x 36 and 12345 takes five at x 44.
    const bool wide = own && rank >= 1000;
    _rank3->setVisible(!wide);
    _rank5->setVisible(wide);
    if (wide) {
        _rank5->setNum(std::min(rank, MAX_OWN_RANK));
        _rank5->setX(rank < 10000 ? RANK5_X_SHORT : RANK5_X);
    } else {
        _rank3->setNum(rank);
    }
}

void RankObj::resetPicture() {
    // The loader goes before the default picture comes back, so the row no longer holds a load for
    // the person shown before.
    _loader.reset();
    _pictureUrl.clear();
    _picture->setTexture(Assets::getAtlas2().texture("defaultThumb0000"_game2));
    _picture->setWidth(THUMB_SIZE);
    _picture->setHeight(THUMB_SIZE);
}

// Data decides first, then the rank. Without data a rank of 0 clears the row, so an unranked own
// line has to come through initOwnLine or with a negative rank.
void RankObj::init(int kind, int rank, const RankData* data) {
    _kind = kind;
    resetPicture();
    if (data) {
        fillRow(kind, rank, *data);
    } else if (rank != 0) {
        initOwnLine(kind, rank);
    } else {
        // A cleared row: its list holds nobody here.
        _data.reset();
        _own = false;
        setVisible(false);
        setTouchable(false);
    }
}

void RankObj::initOwnLine(int kind, int rank) {
    _kind = kind;
    resetPicture();
    setVisible(true);
    setTouchable(true);
    _own = true;
    // An empty _data marks a line without a list entry, and onBerryTouch does nothing for it.
    _data.reset();
    const MyDataMgr& record = MyDataMgr::getInstance();
    showRank(rank, true);
    // Not ranked yet this week: a dash where the rank goes.
    _unranked->setVisible(rank <= 0);
    // Must come after showRank, which has just made one of the two displays visible.
    if (rank <= 0) {
        _rank3->setVisible(false);
        _rank5->setVisible(false);
    }
    _medal->setVisible(false);
    _score->setVisible(false);
    _scoreBig->setVisible(true);
    _level->setNum(record.level());
    _name->setText(ConnectMgr::getInstance().getNick());
    _scoreBig->setNum(record.getHighScore());
    CharMgr& chars = CharMgr::getInstance();
    const int used = chars.getUsedChar(0);
    // A negative index means no character to look up, and frame 0 stands in.
    _char->setCurrentFrame(used >= 0 ? chars.getDataIdx(used).charKind : 0);
    if (kind == KIND_TOTAL) {
        _berryBtn->setVisible(false);
        _bg->setCurrentFrame(1);
    }
    showPicture(ConnectMgr::getInstance().getCustno());
}

void RankObj::fillRow(int kind, int rank, const RankData& data) {
    setVisible(true);
    setTouchable(true);
    _own = false;
    // The row keeps a copy, because a berry touch changes berryYN later and needs custno after
    // this call has returned.
    _data = data;
    _unranked->setVisible(false);
    _bg->setCurrentFrame(0);
    _score->setVisible(true);
    _scoreBig->setVisible(false);
    const bool medalled = rank >= 1 && rank <= 3;
    _medal->setVisible(medalled);
    // Ranks 1 to 3 map to frames 0 to 2.
    if (medalled) _medal->setCurrentFrame(rank - 1);
    // The medal carries the rank itself.
    showRank(rank, false);
    // Must follow showRank, which turns this display on. Its number stays set while hidden, so
    // shownRank still answers for a medalled row.
    _rank3->setVisible(!medalled);
    // The player's own row of a friend list is named by the phone's own number, which a phone
    // may not tell: the nickname then.
    const bool mine = data.custno == ConnectMgr::getInstance().getCustno();
    _name->setText(mine && data.nick.empty() ? ConnectMgr::getInstance().getNick() : data.nick);
    _level->setNum(data.level);
    _score->setNum(data.score);
    _char->setCurrentFrame(
        data.avatar >= 0 ? CharMgr::getInstance().getDataIdx(data.avatar).charKind : 0);
    _berryBtn->setVisible(kind == KIND_FRIEND);
    if (kind == KIND_FRIEND) {
        const std::string& yn = data.berryYN;
        // On the player's own row the flag is a switch, on or off. On a friend's row "Y" offers
        // sending, "T" means already sent, and everything else shows as refused.
        showBerry(mine        ? (yn == "Y" ? BERRY_ON : BERRY_OFF)
                  : yn == "Y" ? BERRY_SEND
                  : yn == "T" ? BERRY_SENT
                              : BERRY_REFUSED);
    }
    showPicture(data.custno);
    // A row is refilled many times, and a second listener would handle each touch twice. The id
    // returned is kept as the sign that one is attached.
    if (!_berryListener) {
        _berryListener = _berryBtn->on<rt::TouchEvent>(
            rt::TouchEvent::TOUCH, [this](rt::TouchEvent& event) { onBerryTouch(event); });
    }
}

void RankObj::destroy() {
    if (_berryListener) _berryBtn->removeEventListener(_berryListener);
    // Zero means no listener, so a second destroy does nothing and a later fillRow attaches a new
    // one.
    _berryListener = 0;
}

void RankObj::onBerryTouch(rt::TouchEvent& event) {
    // Reacts when the finger goes down, not when it lifts.
    if (!event.getTouch(_berryBtn, rt::TouchPhase::Began) || !_data) return;
    SoundMgr::getInstance().playCSound(SoundMgr::C_CLICK);
    ConnectMgr& connect = ConnectMgr::getInstance();
    RankMgr& ranks = RankMgr::getInstance();
    // Shown at once and kept in the cached lists; the server's answer is not waited for.
    switch (_berryBtn->currentFrame()) {
        case BERRY_ON:
            // The player's own switch: each touch flips between on and off, and the flag is stored
            // as "N" or "Y" to match.
            connect.onoffBerry("N");
            showBerry(BERRY_OFF);
            ranks.updateBerryYN(_data->custno, "N");
            _data->berryYN = "N";
            break;
        case BERRY_OFF:
            connect.onoffBerry("Y");
            showBerry(BERRY_ON);
            ranks.updateBerryYN(_data->custno, "Y");
            _data->berryYN = "Y";
            break;
        case BERRY_SEND:
            // Sending moves the button to the sent state, which has no case here, so another touch
            // clicks but sends nothing more.
            connect.sendMail(_data->custno, "BE", 1);
            showBerry(BERRY_SENT);
            ranks.updateBerryYN(_data->custno, "T");
            _data->berryYN = "T";
            break;
        default:
            break;
    }
}

// The frame is also the index into NAMES, so the BERRY constants must run from 0 to 4 in this
// order.
void RankObj::showBerry(int frame) {
    // Named by its state, so that dumps and scripts tell the buttons of a list apart.
    static constexpr const char* NAMES[] = {"rankBerryOn", "rankBerryOff", "rankBerrySend",
                                            "rankBerrySent", "rankBerryRefused"};
    _berryBtn->setCurrentFrame(frame);
    _berryBtn->setName(NAMES[frame]);
}

// Follows the display showRank chose. An unranked line answers 0, as NumObj turns values below 0
// into 0.
int RankObj::shownRank() const {
    return _rank5->visible() ? _rank5->num() : _rank3->num();
}

int RankObj::rankDigits() const {
    return _rank5->visible() ? 5 : 3;
}

bool RankObj::unranked() const {
    return _unranked->visible();
}

int RankObj::shownScore() const {
    // Chosen by the kind of line, not by visibility, so the answer also holds while the row is
    // hidden.
    return _own ? _scoreBig->num() : _score->num();
}

bool RankObj::bigScore() const {
    return _scoreBig->visible();
}

int RankObj::medal() const {
    // 0 to 2 for ranks 1 to 3, and -1 when no medal is shown.
    return _medal->visible() ? _medal->currentFrame() : -1;
}

}  // namespace tolka
