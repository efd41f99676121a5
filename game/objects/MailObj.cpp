/*
 * Builds a mailbox row once and refills it for different mails. init() copies the mail, sets texts
 * and picture, and rewires the confirm button; destroy() empties the row so that init() can fill
 * it again. The static helpers turn a mail's kind, number and sender into display text without
 * touching the row.
 */
#include "game/objects/MailObj.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/util/ImageLoader.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"

namespace tolka {

namespace {

constexpr float THUMB_SIDE = 54;
constexpr const char* OPERATOR_NICK = "운영자";

}  // namespace

MailObj::MailObj(std::function<void(const MailData&)> onConfirm)
    : _onConfirm(std::move(onConfirm)) {
    setName("MailObj");
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    auto* bg = add<rt::Image>(atlas.texture("mailObj0000"_game2));
    bg->setTouchable(false);
    _thumb = add<rt::Image>(atlas.texture("defaultThumb0000"_game2));
    _thumb->setPosition(8, 6);
    _thumb->setWidth(THUMB_SIDE);
    _thumb->setHeight(THUMB_SIDE);
    _thumb->setTouchable(false);
    _title = add<rt::TextField>(196, 22, "", "Verdana", 16, 0x5A3A1A, true);
    _title->setName("mailTitleTxt");
    _title->setHAlign(rt::HAlign::Left);
    _title->setPosition(72, 5);
    _content = add<rt::TextField>(196, 42, "", "Verdana", 13, 0x6A4A2A);
    _content->setName("mailContentTxt");
    _content->setHAlign(rt::HAlign::Left);
    _content->setPosition(72, 23);
    _confirm = add<rt::Button>(atlas.texture("mailGetBtn0000"_game2));
    _confirm->setName("mailGetBtn");
    // Placed 8 from the background's right edge and centred in the row's height: a button 30 high
    // gets y (66 - 30) / 2 = 18.
    _confirm->setPosition(bg->width() - _confirm->width() - 8, (HEIGHT - _confirm->height()) / 2);
}

// Defined here because the header only forward-declares ImageLoader, and unique_ptr needs the
// complete type to delete it.
MailObj::~MailObj() = default;

// Decides whether init() shows the confirm button. A new kind has to be added both here and in
// contentText(), or the row would show a gift text without a button, or a button beside the update
// notice.
bool MailObj::collectable(const std::string& type) {
    return type == "BE" || type == "AGD" || type == "ARB" || type == "ACH";
}

std::string MailObj::contentText(const MailData& mail, const std::string& lang) {
    const bool ko = lang == "ko";
    // The number is a count of strawberries, gold or rubies depending on the kind; the "ACH" text
    // leaves it out.
    const std::string n = std::to_string(mail.data);
    if (mail.type == "BE") {
        return ko ? "딸기 " + n + " 개를 선물받았어요." : "Strawberry received " + n + " gifts.";
    }
    if (mail.type == "AGD") {
        return ko ? "친구초대 보상입니다~\n+ " + n + " 골드!"
                  : "Invite a friend gifts~\n+ " + n + " GOLD!";
    }
    if (mail.type == "ARB") {
        return ko ? "친구초대 보상입니다~\n+ " + n + " 루비!"
                  : "Invite a friend gifts~\n+ " + n + " RUBY!";
    }
    if (mail.type == "ACH") {
        return ko ? "친구초대 보상입니다~\n(캐릭터 받기)" : "Invite a friend gifts~\n(Chracters)";
    }
    // A kind added after this version: say so rather than promise a gift it cannot take.
    return ko ? "새 버전에서 받을 수 있는 선물이에요." : "Update the game to receive this gift.";
}

std::string MailObj::senderName(const std::string& nick, const std::string& lang) {
    // The && binds tighter than the ?:, so the name is replaced only when both tests hold. With
    // lang "en" the operator's nick becomes "MASTER"; with "ko" it stays as it is.
    return lang != "ko" && nick == OPERATOR_NICK ? "MASTER" : nick;
}

void MailObj::init(const MailData& mail, const std::string& pictureAddress) {
    // The row keeps its own copy, so the confirm handler does not depend on how long the caller's
    // mail lives.
    _mail = mail;
    const std::string& lang = Main::LANG;
    _title->setText(senderName(mail.s_nick, lang));
    _content->setText(contentText(mail, lang));
    _confirm->setUpState(Assets::getAtlas2().texture(lang == "ko" ? "mailGetBtn0000"_game2
                                                                  : "mailGetBtn0001"_game2));
    _confirm->setVisible(collectable(mail.type));
    // The previous mail's loader is released before the default picture is put back, so the row
    // starts from a neutral thumbnail even when the new sender has no picture address.
    _thumbLoader.reset();
    _thumb->setTexture(Assets::getAtlas2().texture("defaultThumb0000"_game2));
    _thumb->setWidth(THUMB_SIDE);
    _thumb->setHeight(THUMB_SIDE);
    if (!pictureAddress.empty())
        _thumbLoader = std::make_unique<ImageLoader>(pictureAddress, _thumb);
    // Since rows are refilled, the old listener must go first, or one tap would call onConfirm
    // once for every init() so far.
    _confirm->removeEventListeners(rt::Event::TRIGGERED);
    _confirm->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) {
        // The callback receives a reference to the row's own copy, so calling init() or destroy()
        // inside it changes the mail it is reading.
        if (_onConfirm) _onConfirm(_mail);
    });
}

void MailObj::destroy() {
    _confirm->removeEventListeners(rt::Event::TRIGGERED);
    _thumbLoader.reset();
    _mail = MailData{};
    _title->setText("");
    _content->setText("");
}

}  // namespace tolka
