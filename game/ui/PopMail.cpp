/*
 * Shows the mails held by MailMgr in a scrolling list and collects gifts from it. The rows are
 * created once and reused: fill copies the current mails into them and blanks the rest, both on
 * opening and after each collection. A row's button leads to confirm, which applies the berry
 * limit and the type test, then to getMail, which sends the request and removes the mail locally.
 */
#include "game/ui/PopMail.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/manager/MailMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/MailObj.h"
#include "game/ui/PopMsg.h"
#include "game/util/ProfilePicture.h"
#include "game/util/ScrollSprite.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"

namespace tolka {

namespace {

constexpr float LIST_WIDTH = 380;
constexpr float LIST_HEIGHT = 336;

}  // namespace

PopMail::PopMail(Game& game) : _game(game) {
    setName("PopMail");
}

void PopMail::build() {
    if (_built) return;
    _built = true;
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    auto* bg = add<rt::Image>(atlas.texture("mailBg0000"_game2));
    const float h = bg->height();
    bg->setPosition(-bg->width() / 2, -h / 2);
    _title = add<rt::Image>(atlas.texture("mailTitle0000"_game2));
    _title->setPosition(-_title->width() / 2, -h / 2 - 20);
    _note = add<rt::TextField>(LIST_WIDTH, 24, "", "Verdana", 14, 0x8A5A2A);
    _note->setPosition(-LIST_WIDTH / 2, -h / 2 + 40);
    _list = add<ScrollSprite>();
    _list->setName("mailList");
    _list->setX(-LIST_WIDTH / 2);
    _list->setY(-h / 2 + 70);
    // The scroll list takes ownership of the rows, while _rows keeps plain pointers in the same
    // order so that fill can reach them by index. Those pointers are good only as long as the list
    // keeps its rows.
    std::vector<std::unique_ptr<rt::DisplayObject>> rows;
    for (int i = 0; i < ROWS; ++i) {
        auto row = std::make_unique<MailObj>([this](const MailData& mail) { confirm(mail); });
        row->setName("MailObj" + std::to_string(i));
        _rows.push_back(row.get());
        rows.push_back(std::move(row));
    }
    _list->initData(std::move(rows), rt::Rect{0, 0, LIST_WIDTH, LIST_HEIGHT}, ScrollSprite::COL,
                    ROW_STEP);
    _empty = add<rt::TextField>(LIST_WIDTH, 30, "", "Verdana", 18, 0xA07A50, true);
    _empty->setName("mailEmptyTxt");
    _empty->setPosition(-LIST_WIDTH / 2, _list->y() + LIST_HEIGHT / 2 - 15);
    _ok = add<rt::Button>(atlas.texture("okBtn0000"_game2));
    _ok->setName("mailOk");
    _ok->setPosition(-_ok->width() / 2, h / 2 - _ok->height() - 18);
}

void PopMail::init(const std::any&) {
    build();
    const bool ko = Main::LANG == "ko";
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    _title->setTexture(atlas.texture(ko ? "mailTitle0000"_game2 : "mailTitle0001"_game2));
    _ok->setUpState(atlas.texture(ko ? "okBtn0000"_game2 : "okBtn0001"_game2));
    _note->setText(
        Main::text("메세지는 2주동안 보관됩니다.", "The message are kept for two weeks."));
    _empty->setText(Main::text("받은 선물이 없어요.", "No gifts for now."));
    setVisible(true);
    // Rows are filled after the panel is built and before the list is started and sent back to its
    // top, so each opening begins at the first mail.
    fill();
    _list->init();
    _list->setPosition(0);
    // An init without a hide in between would otherwise leave two handlers on OK.
    _ok->removeEventListeners(rt::Event::TRIGGERED);
    _ok->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { _game.hidePop("mail"); });
}

// Brings all rows in line with MailMgr. With 3 mails, rows 0 to 2 stand at 0, 70 and 140, and rows
// 3 to 99 are cleared, hidden and moved to 0. Mails beyond the hundredth have no row.
void PopMail::fill() {
    const MailMgr& mails = MailMgr::getInstance();
    const std::string& host = ConnectMgr::getInstance().serverHost();
    for (int i = 0; i < ROWS; ++i) {
        MailObj* row = _rows[i];
        const bool shown = i < mails.getNum();
        if (shown) {
            const MailData& mail = mails.getData(i);
            row->init(mail, ProfilePicture::address(host, mail.s_custno));
        } else {
            row->destroy();
        }
        row->setY(shown ? i * ROW_STEP : 0);
        row->setVisible(shown);
        row->setTouchable(shown);
    }
    // The list is told after the rows have moved and changed visibility, so it works from the new
    // layout.
    _list->update();
    _empty->setVisible(mails.getNum() == 0);
}

void PopMail::hide() {
    // Before the first init there is no list or button to release.
    if (!_built) return;
    _list->destroy();
    _ok->removeEventListeners(rt::Event::TRIGGERED);
}

void PopMail::destroy() {
    // Before the first init _rows is empty, so the loop does nothing.
    for (MailObj* row : _rows) row->destroy();
    setVisible(false);
}

int PopMail::getBerryNum() const {
    return _game.getBerryNum();
}

void PopMail::confirm(const MailData& mail) {
    // The whole gift must fit: with 4 berries a gift of 1 reaches the limit of 5 and passes, while
    // a gift of 2 would make 6 and brings the message instead. The refused mail stays in the list.
    // Other types skip this test.
    if (mail.type == "BE" && getBerryNum() + mail.data > BERRY_LIMIT) {
        PopMsg::getInstance().init("berry_full");
        return;
    }
    if (MailObj::collectable(mail.type)) getMail(mail);
}

void PopMail::getMail(const MailData& mail) {
    // The row is refilled below: keep the mail itself, not the row's copy.
    const MailData taken = mail;
    ConnectMgr::getInstance().getMail(taken);
    MailMgr::getInstance().removeMail(taken.seqnum);
    // Must follow the removal, so that the later mails move up a row and the last used row is
    // cleared.
    fill();
}

}  // namespace tolka
