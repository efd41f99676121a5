/*
 * Runs the settings popup: its widgets are built at the first init, refilled at each opening, and
 * their taps turned into calls on the sound, connection, gallery and message singletons or
 * services. init draws, fills and then listens; hide withdraws the listeners, and _listening keeps
 * the two in step. A picked or dropped picture passes through setPicture to the upload, and
 * onUploaded has loadThumb fetch the result from the server, so the picked bitmap itself is not
 * put on screen.
 */
#include "game/ui/PopSetup.h"

#include <nlohmann/json.hpp>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/ui/PopMsg.h"
#include "game/util/ImageLoader.h"
#include "game/util/ProfilePicture.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/net/HttpLoader.h"
#include "runtime/system/Gallery.h"

namespace tolka {

namespace {

// Side of the square the profile picture is fitted to; the edit caption is aligned to its bottom
// edge.
constexpr float THUMB_SIDE = 74;

// Translated art has two frames, Korean first: "okBtn" becomes "okBtn0000" in Korean and
// "okBtn0001" in any other language.
rt::TexturePtr picture(const std::string& base) {
    return Assets::getAtlas2().texture(base + (Main::LANG == "ko" ? "0000" : "0001"));
}

}  // namespace

PopSetup::PopSetup(Game& game) : _game(game) {
    setName("PopSetup");
}

PopSetup::~PopSetup() {
    // The drop handler captures this object, so it must not outlive it when the popup is destroyed
    // while still listening.
    if (_listening) Main::runtime().gallery().setDropHandler(nullptr);
}

// Runs once, and must run before anything that touches the widgets, whose pointers are null until
// then. Texts stay empty here and language-dependent pictures are placeholders; init sets both.
void PopSetup::draw() {
    if (_drawn) return;
    _drawn = true;
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    _content = add<rt::Sprite>();
    auto* bg = _content->add<rt::Image>(atlas.texture("optionBg0000"_game2));
    // Moves the content back by half the background, which puts the popup's own origin at the
    // panel's centre.
    _content->setPosition(-bg->width() / 2, -bg->height() / 2);
    _title = _content->add<rt::Image>(atlas.texture("optionTitle0000"_game2));
    _title->setPosition((bg->width() - _title->width()) / 2, -22);

    _thumbBtn = _content->add<rt::Sprite>();
    _thumbBtn->setName("profileThumb");
    _thumbBtn->setPosition(40, 84);
    _thumb = _thumbBtn->add<rt::Image>(atlas.texture("defaultThumb0000"_game2));
    _editTxt = _thumbBtn->add<rt::Image>(atlas.texture("editTxt0000"_game2));
    _editTxt->setPosition(0, THUMB_SIDE - _editTxt->height());

    auto text = [this](float x, float y, float w, float size, std::uint32_t colour) {
        auto* field = _content->add<rt::TextField>(w, 30, "", "Verdana", size, colour, true);
        field->setHAlign(rt::HAlign::Left);
        field->setPosition(x, y);
        return field;
    };
    _idTxt = text(132, 88, 260, 17, 0x3A5A7A);
    _idTxt->setName("setupIdTxt");
    _nickTxt = text(132, 126, 176, 20, 0x1E3A5A);
    _nickTxt->setName("setupNickTxt");
    _soundLabel = text(84, 327, 190, 20, 0x1E3A5A);
    _pushLabel = text(84, 387, 190, 20, 0x1E3A5A);

    auto button = [this, &atlas](const char* base, const char* name, float x, float y) {
        auto* b = _content->add<rt::Button>(atlas.texture(std::string(base) + "0000"));
        b->setName(name);
        b->setPosition(x, y);
        return b;
    };
    _editBtn = button("editBtn"_game2, "setupEditBtn", 312, 122);
    // The pair stands centred in the 420-wide panel, 34 apart.
    _boardBtn = button("boardBtn"_game2, "setupBoardBtn", 33, 228);
    _moreBtn = button("moreGamesBtn"_game2, "setupMoreGamesBtn", 217, 228);
    _soundBtn = button("onOffBtn"_game2, "setupSoundBtn", 290, 318);
    _pushBtn = button("onOffBtn"_game2, "setupPushBtn", 290, 378);
    _resetBtn = button("resetBtn"_game2, "setupResetBtn", 54, 440);
    _okBtn = button("okBtn"_game2, "setupOkBtn", 230, 438);
}

// Picks the translated pictures and texts at each opening instead of in draw, so they follow the
// language and account data current at that moment.
void PopSetup::init(const std::any&) {
    draw();
    const ConnectMgr& connect = ConnectMgr::getInstance();
    _title->setTexture(picture("optionTitle"_game2));
    _editTxt->setTexture(picture("editTxt"_game2));
    for (auto [button, base] :
         {std::pair{_editBtn, "editBtn"_game2}, std::pair{_boardBtn, "boardBtn"_game2},
          std::pair{_moreBtn, "moreGamesBtn"_game2}, std::pair{_resetBtn, "resetBtn"_game2},
          std::pair{_okBtn, "okBtn"_game2}}) {
        button->setUpState(picture(base));
    }
    _idTxt->setText("ID : " + connect.getCustno());
    updateNick(connect.getNick());
    _soundLabel->setText(Main::text("배경음 / 효과음", "Sound"));
    _pushLabel->setText(Main::text("알림 받기", "Notifications"));
    // Without a push service the switch reads as off; the first test also avoids calling an empty
    // std::function, which would throw.
    _pushOn = _push.active && _push.active();
    showToggles();
    loadThumb();
    listen(true);
    setVisible(true);
}

void PopSetup::hide() {
    listen(false);
}

void PopSetup::listen(bool on) {
    // Besides skipping repeated work, this lets hide be called before the first init: _listening
    // is still false then, so the null button pointers below are not reached.
    if (on == _listening) return;
    _listening = on;
    // Pairs each button with a member function so that one loop can wire them all. The OK button
    // stays out of the table because it closes the popup through Game.
    const std::pair<rt::Button*, void (PopSetup::*)()> actions[] = {
        {_editBtn, &PopSetup::pressNick},      {_boardBtn, &PopSetup::pressBoard},
        {_moreBtn, &PopSetup::pressMoreGames}, {_soundBtn, &PopSetup::pressSound},
        {_pushBtn, &PopSetup::pressPush},      {_resetBtn, &PopSetup::pressReset},
    };
    for (const auto& [button, action] : actions) {
        // Old handlers go first whether listening starts or stops, which leaves each button with
        // at most one.
        button->removeEventListeners(rt::Event::TRIGGERED);
        if (on) {
            button->addEventListener(rt::Event::TRIGGERED,
                                     [this, action = action](rt::Event&) { (this->*action)(); });
        }
    }
    _okBtn->removeEventListeners(rt::Event::TRIGGERED);
    // A listener id of 0 stands for no listener.
    if (_thumbListener) _thumbBtn->removeEventListener(_thumbListener);
    _thumbListener = 0;
    // While the popup is open a picture dropped on the window is a pick from the gallery.
    Main::runtime().gallery().setDropHandler(
        on ? rt::Gallery::Done([this](std::optional<rt::Bitmap> picked) { setPicture(picked); })
           : rt::Gallery::Done());
    if (!on) return;
    _okBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { _game.hidePop("setup"); });
    _thumbListener = _thumbBtn->on<rt::TouchEvent>(rt::TouchEvent::TAP,
                                                   [this](rt::TouchEvent&) { pressPicture(); });
}

void PopSetup::showToggles() {
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    auto look = [&atlas](bool on) {
        return atlas.texture(on ? "onOffBtn0000"_game2 : "onOffBtn0001"_game2);
    };
    // Only a volume of exactly 1 shows as on, the same test pressSound uses to decide which way to
    // switch.
    _soundBtn->setUpState(look(SoundMgr::getInstance().volume() == 1));
    _pushBtn->setUpState(look(_pushOn));
}

// Returns to the default picture before asking the server, so a player without an ID, or one whose
// picture has yet to load, sees the default. The previous loader is dropped first, as only one may
// fill the thumb.
void PopSetup::loadThumb() {
    _thumbLoader.reset();
    _thumb->setTexture(Assets::getAtlas2().texture("defaultThumb0000"_game2));
    _thumb->setWidth(THUMB_SIDE);
    _thumb->setHeight(THUMB_SIDE);
    const ConnectMgr& connect = ConnectMgr::getInstance();
    if (connect.getCustno().empty()) return;
    _thumbLoader = std::make_unique<ImageLoader>(
        ProfilePicture::address(connect.serverHost(), connect.getCustno()), _thumb);
}

void PopSetup::updateNick(const std::string& nick) {
    _nick = nick;
    // Before the first draw there is no field yet, so only the stored nickname changes.
    if (_nickTxt) _nickTxt->setText(nick);
}

// Switches between 0 and 1 and saves the choice at once. The click is requested last, unlike in
// pressPush, so that it is subject to the new volume.
void PopSetup::pressSound() {
    SoundMgr& sound = SoundMgr::getInstance();
    sound.setVolume(sound.volume() == 1 ? 0 : 1);
    sound.saveVolume();
    showToggles();
    sound.playCSound(SoundMgr::C_CLICK);
}

void PopSetup::pressPush() {
    SoundMgr::getInstance().playCSound(SoundMgr::C_CLICK);
    // The picture follows the choice at once, before the push service confirms it.
    _pushOn = !_pushOn;
    // With no service set only the picture changes, and the next init, finding no active function,
    // shows the switch as off again.
    if (_push.set) _push.set(_pushOn);
    showToggles();
}

void PopSetup::pressNick() {
    SoundMgr::getInstance().playCSound(SoundMgr::C_CLICK);
    // The any holds exactly a PopSetup*, and the receiver must cast to that type; through this
    // pointer the new nickname can reach updateNick.
    PopMsg::getInstance().init("reset_nick", std::any(this));
}

void PopSetup::pressBoard() {
    ConnectMgr::getInstance().linkBoard();
}

void PopSetup::pressMoreGames() {
    SoundMgr::getInstance().playCSound(SoundMgr::C_CLICK);
    ConnectMgr::getInstance().linkMoreGames();
}

void PopSetup::pressReset() {
    SoundMgr::getInstance().playCSound(SoundMgr::C_CLICK);
    // Nothing is reset here; the tap only opens the "reset" message.
    PopMsg::getInstance().init("reset");
}

void PopSetup::pressPicture() {
    SoundMgr::getInstance().playCSound(SoundMgr::C_CLICK);
    rt::Gallery& gallery = Main::runtime().gallery();
    if (!gallery.available()) return;
    gallery.pick([this](std::optional<rt::Bitmap> picked) { setPicture(picked); });
}

bool PopSetup::uploading() const {
    return _upload && _upload->busy();
}

// Shared end of the gallery pick and the window drop. An absent picture, one that cannot be
// encoded, or a player without an ID ends it before any request is made.
void PopSetup::setPicture(const std::optional<rt::Bitmap>& picked) {
    if (!picked) return;
    const std::optional<std::string> jpeg = ProfilePicture::encodeUpload(*picked);
    const ConnectMgr& connect = ConnectMgr::getInstance();
    if (!jpeg || connect.getCustno().empty()) return;
    // The loader is created at the first upload and kept, so its handlers are registered just once
    // and uploading() can ask it whether it is busy.
    if (!_upload) {
        _upload = std::make_unique<rt::HttpLoader>(Main::runtime().http());
        _upload->onComplete(
            [this](long status, const std::string& body) { onUploaded(status, body); });
        // A failed upload changes nothing and says nothing.
        _upload->onIoError([](const std::string&) {});
    }
    _upload->postMultipart(ProfilePicture::uploadAddress(connect.serverHost()),
                           {{"custno", connect.getCustno()}, {"token", connect.getToken()}},
                           rt::HttpFilePart{"simg", "profile_img", "image/jpeg", *jpeg});
}

void PopSetup::onUploaded(long status, const std::string& body) {
    if (status != 200) return;
    // With exceptions switched off, malformed JSON yields a discarded value, which is not an
    // object and so fails the next test.
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    // Each level is checked before it is indexed, because operator[] on a const json must not be
    // given a missing key.
    if (!reply.is_object() || !reply.contains("info") || !reply["info"].is_object() ||
        !reply["info"].contains("errcode")) {
        return;
    }
    const auto& code = reply["info"]["errcode"];
    // Success is the string "TRUE"; a JSON boolean true does not count. The new picture is then
    // loaded from the server.
    if (code.is_string() && code == "TRUE") loadThumb();
}

}  // namespace tolka
