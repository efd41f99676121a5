/*
 * Drives the shared message box by key: init() opens it at once and replaces what was showing,
 * while reinit() lets a message wait its turn. The key decides the buttons, the sound, the text
 * and what OK does, so the checks follow OK into its effects: a server request, an opened link,
 * another popup, another message or a change of screen. Requests are read back from the envelope
 * ConnectMgr built last. The box, the managers and the language are shared state, so each step
 * builds on what the one before left there.
 */
#include "game/ui/PopMsg.h"

#include <gtest/gtest.h>

#include "game/Game.h"
#include "game/Main.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/RankMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/net/Identity.h"
#include "game/screens/InMap.h"
#include "game/screens/InRank.h"
#include "game/screens/Intro.h"
#include "game/ui/GamePop.h"
#include "game/ui/PopLoading.h"
#include "game/ui/PopReady.h"
#include "game/ui/PopSetup.h"
#include "runtime/display/Button.h"
#include "runtime/display/TextField.h"
#include "runtime/storage/Storage.h"
#include "runtime/ui/TextInput.h"
#include "tests/game/support/GameFixture.h"

namespace tolka {
namespace {

class PopMsgTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        game().makeScreen();
        advance(1);
        // Drops the sounds made while the screens were built, because later checks compare the
        // whole list of sounds.
        takeSounds();
    }
    static PopMsg& msg() { return PopMsg::getInstance(); }
    static ConnectMgr& connect() { return ConnectMgr::getInstance(); }
    // The action of the last request the server client made ("" before any).
    static std::string lastFlag() { return connect().envelope()["info"].value("flag", ""); }
};

TEST_F(PopMsgTest, EveryKeyHasItsButtonsSoundAndText) {
    struct Case {
        const char* key;
        int layout;
        const char* sound;
    };
    const Case cases[] = {
        {"new_nick", 2, "c0"},    {"reset_nick", 2, "c0"},      {"conn_err", 1, "c2"},
        {"ver_err", 1, "c2"},     {"reset", 2, "c2"},           {"reset_confirm", 2, "c2"},
        {"link_charge", 2, "c2"}, {"link_rubycharge", 2, "c2"}, {"link_berry", 2, "c2"},
        {"conn_resave", 1, "c2"}, {"end_charge", 1, "s17"},     {"err_charge", 1, "c2"},
        {"buy_fail", 1, "c2"},    {"notice", 1, "c2"},          {"gotoSurvival", 2, "c2"},
        {"gotoMission", 2, "c2"}, {"berry_full", 1, "c2"},      {"buy_char_slot", 2, "c2"},
    };
    // The box is not closed between keys; each init() replaces the last message. takeSounds()
    // empties the list as it reads it, so every key has to add exactly one sound of its own.
    for (const Case& c : cases) {
        msg().init(c.key);
        EXPECT_EQ(msg().layout(), c.layout) << c.key;
        EXPECT_EQ(msg().cancelBtn()->visible(), c.layout == 2) << c.key;
        EXPECT_EQ(takeSounds(), std::vector<std::string>{c.sound}) << c.key;
        // A notice has no text of its own: it shows the string passed to init() as the second
        // argument.
        if (std::string(c.key) != "notice") {
            EXPECT_NE(PopMsg::textOf(c.key, "ko"), "") << c.key;
            EXPECT_NE(PopMsg::textOf(c.key, "en"), "") << c.key;
        }
    }
    Main::LANG = "ko";
    msg().init("buy_fail");
    EXPECT_EQ(msg().msgTxt()->getText(), "구매에 실패했습니다.");
    Main::LANG = "en";
    msg().init("conn_err");
    EXPECT_EQ(msg().msgTxt()->getText(), "Network connection error.");
    // Carriage returns are dropped and line feeds kept, so "\r\n" becomes one line break and the
    // "\r" at the end leaves nothing.
    msg().init("notice", std::string("line one\r\nline two\r"));
    EXPECT_EQ(msg().msgTxt()->getText(), "line one\nline two");
}

TEST_F(PopMsgTest, TextAppearsAfterTheOpeningUnlessReplaced) {
    // The text is already set by init() but stays hidden while the box grows from half size to
    // full size in 0.2 seconds.
    msg().init("conn_err");
    EXPECT_FALSE(msg().msgTxt()->visible());
    EXPECT_FLOAT_EQ(msg().scale(), 0.5f);
    advance(0.2);
    EXPECT_TRUE(msg().msgTxt()->visible());
    EXPECT_NEAR(msg().scale(), 1, 1e-4);

    // A nickname box cancelled within 0.2 s leaves no input field on screen.
    msg().init("new_nick");
    advance(0.1);
    msg().pressCancel();
    // This brings the time since opening to 0.3 seconds, past the moment when the input field
    // would have been shown. A reveal that outlived the cancel would be caught here.
    advance(0.2);
    EXPECT_FALSE(msg().visible());
    EXPECT_FALSE(msg().inputReal()->visible());
}

TEST_F(PopMsgTest, NoticesQueueAndShowOneAfterAnother) {
    // The first notice finds the box closed and opens at once; the other two wait, hence a queue
    // size of 2.
    for (const char* text : {"one", "two", "three"}) msg().reinit("notice", std::string(text));
    EXPECT_EQ(msg().queueSize(), 2u);
    for (const char* text : {"one", "two", "three"}) {
        EXPECT_TRUE(msg().visible());
        EXPECT_EQ(msg().msgTxt()->getText(), text);
        // OK brings up the next waiting notice within the same call, so the loop needs no time to
        // pass. The OK on the last one finds the queue empty and closes the box.
        msg().pressOk();
    }
    EXPECT_FALSE(msg().visible());
    EXPECT_EQ(msg().queueSize(), 0u);
}

// OK on "ver_err" opens a store link and keeps the box open. Once "buy_fail" has taken its place,
// OK must do neither: no link is recorded and the box closes.
TEST_F(PopMsgTest, InitReplacesAndTheReplacedOkNeverRuns) {
    msg().init("ver_err");
    msg().init("buy_fail");
    msg().pressOk();
    EXPECT_EQ(connect().lastLink(), "");
    EXPECT_FALSE(msg().visible());
}

TEST_F(PopMsgTest, VersionErrorCannotBeClosed) {
    msg().init("ver_err");
    EXPECT_FALSE(msg().cancelBtn()->visible());
    // Pressed twice to show that the box also stays after its link has been opened once.
    msg().pressOk();
    msg().pressOk();
    EXPECT_EQ(connect().lastLink(), "market://details?id=com.zad.tolka");
    EXPECT_TRUE(msg().visible());
}

TEST_F(PopMsgTest, NicknameOkNeedsText) {
    // The stored line is digits, a bar and the nickname. It is written before the box opens, which
    // then offers "Mina" as the starting text.
    runtime().storage().writeString(Identity::IDENTITY_FILE, "000000007|Mina");
    connect().setGame(&game(), nullptr);
    msg().init("new_nick");
    advance(0.2);
    EXPECT_TRUE(msg().inputReal()->visible());
    EXPECT_TRUE(msg().inputReal()->focused());  // typing (and the IME) goes to the box
    EXPECT_EQ(msg().inputReal()->value(), "Mina");
    msg().inputReal()->setValue("");
    // Clears the opening sound, so the list read after OK holds only the sound of the refusal.
    takeSounds();
    msg().pressOk();
    EXPECT_TRUE(msg().visible());
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"c2"});
    // The field is empty at this point, so the committed text becomes the whole nickname.
    msg().inputReal()->commitText("토리");
    msg().pressOk();
    EXPECT_FALSE(msg().inputReal()->focused());
    EXPECT_FALSE(msg().visible());
    EXPECT_EQ(lastFlag(), "ustate");
    EXPECT_EQ(connect().envelope()["value"]["nick"], "토리");

    PopSetup* setup = static_cast<PopSetup*>(game().pop("setup"));
    // The setup popup travels along as the message's data, so that OK can hand it the new name.
    // The name has to arrive in three places: ConnectMgr, the stored identity and the popup. No
    // time passes here, so the field takes a value before it is shown.
    msg().init("reset_nick", setup);
    msg().inputReal()->setValue("Nari");
    msg().pressOk();
    EXPECT_EQ(connect().getNick(), "Nari");
    EXPECT_EQ(Identity::read().nick, "Nari");
    EXPECT_EQ(setup->nick(), "Nari");
}

TEST_F(PopMsgTest, ResetNeedsTheSecondConfirmation) {
    game().init();
    NavigationEvent::send(game(), "introToMap");
    MyDataMgr::getInstance().setNowGameMode(MyDataMgr::MODE_MISSION);
    msg().init("reset");
    // The first OK only swaps the message for "reset_confirm": the map stays and the reset flag is
    // not yet set.
    msg().pressOk();
    EXPECT_EQ(msg().type(), "reset_confirm");
    EXPECT_TRUE(game().inMap()->visible());
    EXPECT_FALSE(game().resetFlag());
    msg().pressOk();
    EXPECT_FALSE(msg().visible());
    // The title screen entered with the flag clears it and starts over.
    EXPECT_TRUE(game().intro()->visible());
    EXPECT_FALSE(game().inMap()->visible());
    EXPECT_FALSE(game().resetFlag());
}

TEST_F(PopMsgTest, LinkKeysOpenTheirShops) {
    struct Case {
        const char* key;
        const char* pop;
    };
    for (const Case& c : {Case{"link_charge", "charge"}, Case{"link_rubycharge", "charge"},
                          Case{"link_berry", "berry"}}) {
        msg().init(c.key);
        msg().pressOk();
        EXPECT_FALSE(msg().visible()) << c.key;
        EXPECT_TRUE(game().pop(c.pop)->visible()) << c.key;
        // Two keys lead to the same "charge" popup. Left open, it would let the second key pass
        // even if its own OK did nothing.
        game().destroyPop(c.pop);
    }
}

TEST_F(PopMsgTest, SlotPurchaseNeedsFiftyRubies) {
    // One ruby below the price: OK sends no purchase and turns the box into the offer to buy
    // rubies. With exactly 50 the request goes out and the box closes.
    MyDataMgr::getInstance().setRuby(49);
    msg().init("buy_char_slot");
    msg().pressOk();
    EXPECT_EQ(msg().type(), "link_rubycharge");
    EXPECT_NE(lastFlag(), "buyslot");

    MyDataMgr::getInstance().setRuby(50);
    msg().init("buy_char_slot");
    msg().pressOk();
    EXPECT_FALSE(msg().visible());
    EXPECT_EQ(lastFlag(), "buyslot");
    EXPECT_EQ(connect().envelope()["value"]["slot"], 1);
}

TEST_F(PopMsgTest, ResaveShowsTheLoadingOverlay) {
    connect().save(0, -200, false);
    // Copied before OK, to be compared with the id in use after the resend; a save built anew
    // would show a different one.
    const std::string saveId = connect().lastSaveId();
    msg().init("conn_resave");
    msg().pressOk();
    EXPECT_TRUE(game().popLoading()->visible());
    // The failed save goes again as it was.
    EXPECT_TRUE(connect().busy());
    EXPECT_EQ(connect().lastSaveId(), saveId);
    // A second call replaces the text of the overlay. The calls are not counted: one hideLoading()
    // removes it, although the resend and both calls here had asked for it.
    msg().showLoading("A");
    msg().showLoading("B");
    EXPECT_EQ(game().popLoading()->statusTxt()->getText(), "B");
    msg().hideLoading();
    EXPECT_FALSE(game().popLoading()->visible());
}

TEST_F(PopMsgTest, ModeSwitchesNavigate) {
    game().init();
    NavigationEvent::send(game(), "introToMap");
    msg().init("gotoSurvival");
    msg().pressOk();
    // The weekly list is fetched; its reply changes the screen.
    EXPECT_EQ(lastFlag(), "rank_week");
    EXPECT_TRUE(game().inMap()->visible());

    // With rankFlag set, OK needs no fetch and goes to the ranking screen at once.
    RankMgr::getInstance().rankFlag = true;
    msg().init("gotoSurvival");
    msg().pressOk();
    EXPECT_TRUE(game().inRank()->visible());
    msg().init("gotoMission");
    // Cancel closes the question without navigating, so the ranking screen must still be there
    // before OK leads to the map.
    msg().pressCancel();
    EXPECT_TRUE(game().inRank()->visible());
    msg().init("gotoMission");
    msg().pressOk();
    EXPECT_TRUE(game().inMap()->visible());
}

}  // namespace
}  // namespace tolka
