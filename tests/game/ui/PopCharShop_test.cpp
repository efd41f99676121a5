/*
 * Drives the character shop popup through its grid, detail box, slot chooser and draw box. The
 * fixture draws the shop and opens it, so the shop tests begin with it on screen. They write
 * levels, slots or money straight into the catalogue and the player's record, act by a synthetic
 * touch or a direct call, and read back the slots, the open popups or the message type. Game time
 * moves only when a test advances it, so the steps that must wait for a popup to open or close
 * advance 0.35 s. The odds test at the end needs no game.
 */
#include "game/ui/PopCharShop.h"

#include <gtest/gtest.h>

#include "game/Game.h"
#include "game/manager/CharMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/CharShopObj.h"
#include "game/objects/CharSlotObj.h"
#include "game/ui/PopCharBuy.h"
#include "game/ui/PopCharDesc.h"
#include "game/ui/PopCharUse.h"
#include "game/ui/PopMsg.h"
#include "rules/Characters.h"
#include "runtime/audio/Audio.h"
#include "runtime/display/Quad.h"
#include "runtime/input/TouchEvent.h"
#include "tests/game/support/GameFixture.h"

namespace tolka {
namespace {

using Action = PopCharDesc::Action;

class PopCharShopTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        shop().drawScreen();
        game().showCharShop();
        advance(0.35);
    }
    PopCharShop& shop() { return *game().popCharShop(); }
    PopCharBuy& box() { return static_cast<PopCharBuy&>(*game().pop("charbuy")); }

    // A finger that goes down at x and comes up at endX, on the cell at a display position.
    void touchCell(int position, float x, float endX) {
        // The event goes straight to the cell, so no hit test takes part and the cell's place on
        // the stage does not matter. Only the Ended phase is sent; the start of the gesture
        // travels in startX.
        CharShopObj* cell = shop().cell(position);
        rt::Touch touch;
        touch.phase = rt::TouchPhase::Ended;
        touch.startX = x;
        touch.globalX = endX;
        touch.target = cell;
        rt::TouchEvent event(rt::TouchEvent::TOUCH, {touch});
        cell->dispatchEvent(event);
    }
};

// Position 23 is 3 * 7 + 2, the bottom of the eighth column. The display order is not simply the
// index reversed: position 1 holds entry 20, not 22.
TEST_F(PopCharShopTest, GridShowsTheDisplayOrderColumnByColumn) {
    // Column c holds positions 3c, 3c + 1 and 3c + 2, top to bottom.
    EXPECT_EQ(shop().cell(0)->entry().idx, 23);
    EXPECT_EQ(shop().cell(1)->entry().idx, 20);
    EXPECT_EQ(shop().cell(3)->entry().idx, 14);
    EXPECT_EQ(shop().cell(23)->entry().idx, 0);
    EXPECT_EQ(shop().cell(1)->parent(), shop().cell(2)->parent());
    EXPECT_NE(shop().cell(2)->parent(), shop().cell(3)->parent());
    // A cell's parent is its column, so the horizontal step is measured between parents and the
    // vertical one between cells of the same parent.
    EXPECT_FLOAT_EQ(shop().cell(3)->parent()->x() - shop().cell(0)->parent()->x(), 97);
    EXPECT_FLOAT_EQ(shop().cell(1)->y() - shop().cell(0)->y(), 108);
}

TEST_F(PopCharShopTest, OnlyATouchThatEndsWithinFivePointsIsATap) {
    struct Case {
        float x, endX;
        bool tap;
    };
    // The limit is exclusive in both directions: 104.9 is 4.9 away and is a tap, 105 is exactly 5
    // away and is not.
    const Case cases[] = {{100, 100, true},  {100, 104.9f, true}, {100, 95.1f, true},
                          {100, 105, false}, {100, 95, false},    {100, 160, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(CharShopObj::isTap(c.x, c.endX), c.tap) << c.x << " -> " << c.endX;
        touchCell(0, c.x, c.endX);
        EXPECT_EQ(shop().popCharDesc()->isOpen(), c.tap) << c.x << " -> " << c.endX;
        shop().popCharDesc()->close();
        advance(0.35);
    }
}

TEST_F(PopCharShopTest, DetailButtonsFollowTheEntrysState) {
    struct Case {
        bool fromGrid;
        int myLv;
        int outcome;
        Action action;
    };
    // A draw outcome decides first and gives the caption at any level listed. Without one, level 0
    // leaves only OK, and an owned entry is equipped from the grid or unequipped from a slot.
    const Case cases[] = {
        {true, 0, PopCharDesc::NO_DRAW, Action::Ok},
        {true, 3, PopCharDesc::NO_DRAW, Action::Equip},
        {false, 3, PopCharDesc::NO_DRAW, Action::Unequip},
        {true, 5, -1, Action::Caption},
        {true, 1, 0, Action::Caption},
        {true, 2, 1, Action::Caption},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PopCharDesc::actionFor(c.fromGrid, c.myLv, c.outcome), c.action);
    }
    // From the grid: entry 0 sits in the first slot (unequip), entry 23 is not owned (OK).
    CharMgr::getInstance().parseLevel("100000000000000000000003");
    // Each digit of the level string is the level of the entry at that index. Position 23 shows
    // entry 0, which already sits in a slot, so even a touch in the grid offers to unequip it.
    touchCell(23, 10, 10);
    EXPECT_EQ(shop().popCharDesc()->action(), Action::Unequip);
    shop().popCharDesc()->close();
    advance(0.35);
    // Position 0 shows entry 23, which has level 3 and is in no slot, so it can be equipped.
    touchCell(0, 10, 10);
    EXPECT_EQ(shop().popCharDesc()->action(), Action::Equip);
}

// The catalogue tells the shop of changes made elsewhere (a reply, the draw box) by its events.
TEST_F(PopCharShopTest, TheSlotsFollowTheCataloguesEvents) {
    CharMgr& chars = CharMgr::getInstance();
    chars.setUsedChar(1, CharMgr::SLOT_EMPTY);
    EXPECT_EQ(shop().slot(1)->value(), CharMgr::SLOT_LOCKED);
    // Setting a slot in the catalogue does not redraw the shop; the slot shows its old value until
    // update() sends the event.
    chars.update();
    EXPECT_EQ(shop().slot(1)->value(), CharMgr::SLOT_EMPTY);
}

TEST_F(PopCharShopTest, EquipAndUnequipThroughTheDetailAndTheChooser) {
    CharMgr& chars = CharMgr::getInstance();
    chars.parseLevel("100000000000000000000003");
    // The second slot starts locked, and the chooser would offer to sell it instead of filling it.
    chars.setUsedChar(1, CharMgr::SLOT_EMPTY);
    shop().updateUsedChar();
    CharData& yuyu = chars.getDataIdx(23);
    shop().showDesc(yuyu, true);
    ASSERT_EQ(shop().popCharDesc()->action(), Action::Equip);
    // Pressing equip only swaps the detail for the chooser; the catalogue changes when a slot is
    // chosen.
    shop().popCharDesc()->pressAction();
    EXPECT_FALSE(shop().popCharDesc()->isOpen());
    ASSERT_TRUE(shop().popCharUse()->isOpen());
    shop().popCharUse()->chooseSlot(1);
    EXPECT_EQ(chars.getUsedChar(1), 23);
    EXPECT_EQ(shop().slot(1)->value(), 23);
    EXPECT_FALSE(shop().popCharUse()->isOpen());
    // Equipping into the other slot moves it: one entry is never in both.
    advance(0.35);
    shop().askUsedChar(yuyu);
    shop().popCharUse()->chooseSlot(0);
    EXPECT_EQ(chars.getUsedChar(0), 23);
    // The slot left behind becomes empty, not locked, so it can be filled again.
    EXPECT_EQ(chars.getUsedChar(1), CharMgr::SLOT_EMPTY);
    advance(0.35);
    shop().touchSlot(0);
    ASSERT_EQ(shop().popCharDesc()->action(), Action::Unequip);
    shop().popCharDesc()->pressAction();
    EXPECT_EQ(shop().slot(0)->value(), CharMgr::SLOT_EMPTY);
    advance(0.35);
    // Touching empty slots does nothing.
    shop().touchSlot(0);
    shop().touchSlot(1);
    EXPECT_FALSE(shop().popCharDesc()->isOpen());
    EXPECT_FALSE(PopMsg::getInstance().visible());
}

TEST_F(PopCharShopTest, TheLockedSlotIsOfferedAndTheChooserStays) {
    CharMgr& chars = CharMgr::getInstance();
    shop().touchSlot(1);
    EXPECT_EQ(PopMsg::getInstance().type(), "buy_char_slot");
    // Both routes raise the same message type, so the first message must go or the second check
    // could pass on it.
    PopMsg::getInstance().destroy();
    shop().askUsedChar(chars.getDataIdx(0));
    shop().popCharUse()->chooseSlot(1);
    EXPECT_EQ(PopMsg::getInstance().type(), "buy_char_slot");
    EXPECT_TRUE(shop().popCharUse()->isOpen());
    EXPECT_EQ(chars.getUsedChar(1), CharMgr::SLOT_LOCKED);
}

TEST_F(PopCharShopTest, DrawsNeedTheirPrice) {
    MyDataMgr& record = MyDataMgr::getInstance();
    record.setGold(4999);
    record.setRuby(19);
    // Draw 0 is paid in gold and draw 1 in rubies, and each shortage has its own message. With 19
    // rubies the premium draw is refused, with 20 it goes through.
    shop().buyChar(0);
    EXPECT_EQ(PopMsg::getInstance().type(), "link_charge");
    shop().buyChar(1);
    EXPECT_EQ(PopMsg::getInstance().type(), "link_rubycharge");
    EXPECT_FALSE(shop().lastDraw());
    EXPECT_FALSE(box().visible());
    PopMsg::getInstance().destroy();

    record.setRuby(20);
    shop().buyChar(1);
    ASSERT_TRUE(shop().lastDraw());
    EXPECT_EQ(shop().lastDraw()->type, 1);
    // The entry is random, so only its grade can be checked: a premium draw has no tickets for
    // grade 0.
    EXPECT_GE(CharMgr::getInstance().getDataIdx(shop().lastDraw()->idx).grade, 1);
}

TEST_F(PopCharShopTest, AGrantedBoxOpensOnlyAtTheEndOfItsWaitingLoop) {
    // The box as the draw's success finds it (the whole draw is a test of the server client).
    game().showPop("charbuy", std::any(0));
    advance(0.1);
    game().afterCharBuy();
    EXPECT_FALSE(box().opening());  // the answer waits for the end of the waiting loop
    advance(8.0 / PopCharBuy::FPS);
    EXPECT_TRUE(box().opening());
    EXPECT_EQ(takeSounds().back(), "s15");
    // Once opened, the box closes by itself after its twelve frames; the dim layer behind it takes
    // a little longer to go.
    advance(12.0 / PopCharBuy::FPS + 0.05);
    EXPECT_FALSE(box().visible());
    advance(0.35);
    EXPECT_FALSE(game().dimLayer()->visible());
}

TEST(PopCharShopOddsTest, TheShownOddsAreTheDrawsTickets) {
    // 8 entries of each grade: normal 5 and 1 tickets of 48, premium 3 and 1 of 32.
    EXPECT_DOUBLE_EQ(rules::Characters::drawChance(0, 0), 5.0 / 48);
    // The chance is for one entry, not for its grade: 8 * (5 + 1) makes the 48 tickets, and a
    // given grade 1 entry holds one of them.
    EXPECT_DOUBLE_EQ(rules::Characters::drawChance(0, 1), 1.0 / 48);
    EXPECT_DOUBLE_EQ(rules::Characters::drawChance(0, 2), 0);
    EXPECT_DOUBLE_EQ(rules::Characters::drawChance(1, 0), 0);
    EXPECT_DOUBLE_EQ(rules::Characters::drawChance(1, 1), 3.0 / 32);
    EXPECT_DOUBLE_EQ(rules::Characters::drawChance(1, 2), 1.0 / 32);
    EXPECT_EQ(PopCharShop::oddsText(0), "Normal draw   each C 10.42%   each B 2.08%");
    // Grades that cannot be drawn are left out. The exact half 3.125 must show as 3.13, which
    // printf's usual rounding of halves to even would turn into 3.12.
    EXPECT_EQ(PopCharShop::oddsText(1), "Premium draw   each B 9.38%   each A 3.13%");
}

}  // namespace
}  // namespace tolka
