/*
 * Fills the inbox with hand-made JSON mail, opens the mail popup and collects gifts by calling
 * confirm() with a row's mail. MailMgr holds the list, so its getNum() tells whether a gift was
 * taken, while the popup's rows show what is left. Strawberry gifts also depend on the count in
 * the top bar, which has to be set before the popup is used. A refused strawberry gift shows up in
 * the shared PopMsg box.
 */
#include "game/ui/PopMail.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/Game.h"
#include "game/Main.h"
#include "game/manager/EvtMgr.h"
#include "game/manager/MailMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/objects/MailObj.h"
#include "game/ui/PopMsg.h"
#include "game/ui/TopInter.h"
#include "runtime/display/Button.h"
#include "runtime/display/TextField.h"
#include "tests/game/support/GameFixture.h"

namespace tolka {
namespace {

class PopMailTest : public test::GameFixture {
  protected:
    // The cast is unchecked: it relies on the popup registered as "mail" being a PopMail.
    PopMail& mailbox() { return static_cast<PopMail&>(*game().pop("mail")); }

    // The top bar's count: regular strawberries by the clock, plus bonus ones above ten.
    void setBerries(int count) {
        // Each missing strawberry puts the full time 360 seconds later. A count of 3 gives now +
        // 2520 with no bonus; a count of 12 gives a full time of now and a bonus of 2.
        const int now = 1'800'000'000;
        EvtMgr::getInstance().setSvrTime(now);
        MyDataMgr& data = MyDataMgr::getInstance();
        data.setBerryPlus(count > 10 ? count - 10 : 0);
        data.setBerryFullTime(count >= 10 ? now : now + (10 - count) * 360);
        game().topInter()->drawScreen();
        game().topInter()->init();
        // A failed ASSERT here leaves only this helper, so the calling test would still go on.
        ASSERT_EQ(game().getBerryNum(), count);
    }
    static nlohmann::json mail(int seqnum, const std::string& type, int data,
                               const std::string& nick = "Friend") {
        return {{"seqnum", seqnum},
                {"s_custno", "000123007"},
                {"nick", nick},
                {"type", type},
                {"data", data}};
    }
};

// The sum of the strawberries held and the gift decides: 3 + 2 = 5 is taken, 3 + 3 = 6 is refused.
// A refused gift stays in the list with its row visible, and the "berry_full" message opens.
TEST_F(PopMailTest, StrawberryGiftsAreTakenOnlyUpToFive) {
    struct Case {
        int berries;
        int gift;
        bool taken;
    };
    for (const Case& c :
         {Case{3, 2, true}, Case{3, 3, false}, Case{0, 5, true}, Case{12, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.berries) + " + " + std::to_string(c.gift));
        setBerries(c.berries);
        MailMgr::getInstance().init(nlohmann::json::array({mail(7, "BE", c.gift)}));
        game().showPop("mail");
        mailbox().confirm(mailbox().row(0)->mail());
        EXPECT_EQ(MailMgr::getInstance().getNum(), c.taken ? 0 : 1);
        EXPECT_EQ(mailbox().row(0)->visible(), !c.taken);
        EXPECT_EQ(PopMsg::getInstance().visible() && PopMsg::getInstance().type() == "berry_full",
                  !c.taken);
        // PopMsg is shared by the whole game, so a message left open by a refused case would be
        // seen by the next one.
        PopMsg::getInstance().destroy();
        game().hidePop("mail");
        advance(0.35);
    }
}

TEST_F(PopMailTest, RowsSayWhatTheGiftIsAndOnlyKnownGiftsAreCollected) {
    struct Case {
        const char* type;
        const char* ko;
        const char* en;
    };
    const Case cases[] = {
        {"BE", "딸기 3 개를 선물받았어요.", "Strawberry received 3 gifts."},
        {"AGD", "친구초대 보상입니다~\n+ 3 골드!", "Invite a friend gifts~\n+ 3 GOLD!"},
        {"ARB", "친구초대 보상입니다~\n+ 3 루비!", "Invite a friend gifts~\n+ 3 RUBY!"},
        {"ACH", "친구초대 보상입니다~\n(캐릭터 받기)", "Invite a friend gifts~\n(Chracters)"},
    };
    // The same amount of 3 goes into each type; the character gift "ACH" has no number in its text
    // and ignores it.
    for (const Case& c : cases) {
        MailData data;
        data.type = c.type;
        data.data = 3;
        EXPECT_EQ(MailObj::contentText(data, "ko"), c.ko);
        EXPECT_EQ(MailObj::contentText(data, "en"), c.en);
        EXPECT_TRUE(MailObj::collectable(c.type));
    }
    EXPECT_EQ(MailObj::senderName("운영자", "en"), "MASTER");
    EXPECT_EQ(MailObj::senderName("운영자", "ko"), "운영자");
    EXPECT_EQ(MailObj::senderName("Momo", "en"), "Momo");

    // A gift this version does not know: its sender shows, nothing can be collected.
    MailMgr::getInstance().init(
        nlohmann::json::array({mail(9, "XYZ", 1, "운영자"), mail(8, "AGD", 500)}));
    game().showPop("mail");
    MailObj& unknown = *mailbox().row(0);
    EXPECT_EQ(unknown.title()->text(), "MASTER");
    EXPECT_EQ(unknown.content()->text(), "Update the game to receive this gift.");
    EXPECT_FALSE(unknown.confirm()->visible());
    // The button is hidden, so confirm() is called directly: the popup itself has to refuse the
    // unknown type, and both mails stay in the list.
    mailbox().confirm(unknown.mail());
    EXPECT_EQ(MailMgr::getInstance().getNum(), 2);
    EXPECT_TRUE(mailbox().row(1)->confirm()->visible());
}

TEST_F(PopMailTest, AHundredRowsAreListedAndTheNextMovesUpWhenOneIsCollected) {
    nlohmann::json list = nlohmann::json::array();
    // The numbers run down from 1000 to 900, so row i shows 1000 - i: row 99 holds 901, and 900
    // has no row yet.
    for (int i = 0; i < 101; ++i) list.push_back(mail(1000 - i, "AGD", i));
    MailMgr::getInstance().init(list);
    game().showPop("mail");
    for (int i : {0, 1, 99}) {
        EXPECT_TRUE(mailbox().row(i)->visible());
        EXPECT_FLOAT_EQ(mailbox().row(i)->y(), i * PopMail::ROW_STEP);
    }
    EXPECT_EQ(mailbox().row(99)->mail().seqnum, 901);
    // Collecting 1000 shifts each mail up by one row, which brings 999 to the top and makes room
    // for 900 at the end.
    mailbox().confirm(mailbox().row(0)->mail());
    EXPECT_EQ(mailbox().row(0)->mail().seqnum, 999);
    EXPECT_EQ(mailbox().row(99)->mail().seqnum, 900);  // the 101st, listed now

    // The rows used for the long list are still there when the popup opens again with one mail.
    // Row 1 must be hidden, take no touches and lie at y 0 instead of at its old ROW_STEP.
    MailMgr::getInstance().init(nlohmann::json::array({mail(5, "ARB", 2)}));
    game().hidePop("mail");
    advance(0.35);
    game().showPop("mail");
    EXPECT_TRUE(mailbox().row(0)->visible());
    EXPECT_FALSE(mailbox().row(1)->visible());
    EXPECT_FALSE(mailbox().row(1)->touchable());
    EXPECT_FLOAT_EQ(mailbox().row(1)->y(), 0);
}

}  // namespace
}  // namespace tolka
