/*
 * Opens the popup shown before a game and checks what each item costs, which ones can be selected
 * and what start() sends to the server. MyDataMgr supplies mode, stage, gold and strawberries, so
 * these have to be set before the popup opens or the item is pressed. selectItem() works as a
 * switch: a second call on a selected item unselects it. The price of the selection is taken off
 * the gold shown in the top bar, and start() sends it with the request.
 */
#include "game/ui/PopReady.h"

#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/EvtMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/TipMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/ItemObj.h"
#include "game/objects/NumObj.h"
#include "game/ui/PopMsg.h"
#include "game/ui/TopInter.h"
#include "runtime/display/Button.h"
#include "runtime/display/TextField.h"
#include "tests/game/support/GameFixture.h"

namespace tolka {
namespace {

class PopReadyTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        game().makeScreen();
        advance(1);
    }
    static MyDataMgr& data() { return MyDataMgr::getInstance(); }
    PopReady& ready() { return *game().popReady(); }
    // Opens the popup from the ranking screen (survival) or the map with a game chosen.
    void openFor(int mode, int stage = 0) {
        // Survival comes in through the ranking screen, the other modes through the map. Mode and
        // stage are set before showReady(), because the popup takes its prices and buttons from
        // them.
        NavigationEvent::send(game(),
                              mode == MyDataMgr::MODE_SURVIVAL ? "introToRank" : "introToMap");
        data().setNowGameMode(mode);
        data().setNowGameStage(stage);
        game().showReady();
    }
    // The gold the top bar shows: its six-digit display.
    int shownGold() {
        // The gold display is found by its width, not by name, and the first match counts: another
        // six-digit NumObj placed ahead of it would be read instead.
        TopInter& bar = *game().topInter();
        for (int i = 0; i < bar.numChildren(); ++i) {
            auto* digits = dynamic_cast<NumObj*>(bar.getChildAt(i));
            if (digits && digits->digitCount() == 6) return digits->num();
        }
        // ADD_FAILURE() records the failure but does not leave the function, so a value must still
        // be returned; -1 cannot be a real balance.
        ADD_FAILURE() << "no gold display";
        return -1;
    }
};

TEST_F(PopReadyTest, PricesAndPicturesFollowTheStage) {
    struct Case {
        int mode, stage, myStage, fruitPrice, fruitFrame;
    };
    // The start fruit costs 100 times its stage index plus one, and the index is also its picture.
    // Mission and block use the chosen stage: 3 gives 400 and picture 3. Survival ignores it and
    // uses the player's own progress: 2 gives 300 although stage 7 is chosen. A progress of 10 is
    // held at index 9.
    const Case cases[] = {
        {MyDataMgr::MODE_MISSION, 0, 5, 100, 0},    {MyDataMgr::MODE_MISSION, 9, 0, 1000, 9},
        {MyDataMgr::MODE_BLOCK, 3, 0, 400, 3},      {MyDataMgr::MODE_SURVIVAL, 7, 2, 300, 2},
        {MyDataMgr::MODE_SURVIVAL, 0, 10, 1000, 9},  // every stage cleared: the last stage's
    };
    for (const Case& c : cases) {
        data().setMyStage(c.myStage);
        data().setNowGameMode(c.mode);
        data().setNowGameStage(c.stage);
        EXPECT_EQ(ready().getItemPrice(PopReady::START_FRUIT), c.fruitPrice) << c.stage;
        EXPECT_EQ(ready().getItemImgIdx(PopReady::START_FRUIT), c.fruitFrame) << c.stage;
    }
    // Both arrays are indexed by item. The -1 stands at START_FRUIT, which the loop skips because
    // its values depend on the stage. Pictures 0 to 9 belong to the fruits, so the other items
    // start at 10. More cells than entries here would read past the arrays.
    const int prices[] = {900, 800, 700, 900, -1, 700, 200, 200};
    const int frames[] = {10, 11, 12, 13, -1, 14, 15, 16};
    for (int item = 0; item < PopReady::CELL_COUNT; ++item) {
        if (item == PopReady::START_FRUIT) continue;
        EXPECT_EQ(ready().getItemPrice(item), prices[item]) << item;
        EXPECT_EQ(ready().getItemImgIdx(item), frames[item]) << item;
    }
}

TEST_F(PopReadyTest, AFourDigitStartFruitPriceSitsFurtherRight) {
    openFor(MyDataMgr::MODE_MISSION, 8);
    // Kept as a plain number, because the second opening reuses the same cell and moves its price.
    const float threeDigits = ready().cell(PopReady::START_FRUIT)->price()->x();
    EXPECT_EQ(ready().cell(PopReady::START_FRUIT)->price()->num(), 900);
    game().hideReady();
    openFor(MyDataMgr::MODE_MISSION, 9);
    EXPECT_EQ(ready().cell(PopReady::START_FRUIT)->price()->num(), 1000);
    EXPECT_GT(ready().cell(PopReady::START_FRUIT)->price()->x(), threeDigits);
}

TEST_F(PopReadyTest, SelectionIsBoundByTheGoldAndShownAsSpent) {
    data().setGold(1600);
    openFor(MyDataMgr::MODE_SURVIVAL);
    ready().selectItem(0);  // 900
    EXPECT_TRUE(ready().getActiveItem(0));
    EXPECT_TRUE(ready().cell(0)->active());
    EXPECT_FALSE(ready().cell(0)->price()->visible());
    ready().selectItem(2);  // 700: exactly the gold left
    EXPECT_TRUE(ready().getActiveItem(2));
    // 900 + 700 uses up the 1600 exactly. The bar shows the gold less the selected price, so it
    // falls to 0 while the items are only selected.
    EXPECT_EQ(ready().selectedPrice(), 1600);
    EXPECT_EQ(shownGold(), 0);

    // Nothing is left for another 700, so the item stays unselected and the offer to buy gold
    // opens. Its description changes all the same, since that does not depend on being able to
    // pay.
    ready().selectItem(5);  // one more is too much
    EXPECT_FALSE(ready().getActiveItem(5));
    EXPECT_EQ(PopMsg::getInstance().type(), "link_charge");
    EXPECT_EQ(ready().shownItem(), 5);  // still described
    PopMsg::getInstance().pressCancel();

    // Only item 2 remains selected, so the bar shows 1600 - 700 = 900.
    ready().selectItem(0);  // unselecting always works and gives the price back
    EXPECT_FALSE(ready().getActiveItem(0));
    EXPECT_EQ(shownGold(), 900);

    data().setGold(1599);
    ready().selectItem(2);
    ready().selectItem(2);
    ready().selectItem(0);
    ready().selectItem(2);  // 900 + 700 is one gold short
    EXPECT_FALSE(ready().getActiveItem(2));
    EXPECT_EQ(PopMsg::getInstance().type(), "link_charge");
}

TEST_F(PopReadyTest, OnlyBuyableItemsSelectAndEveryOpeningStartsEmpty) {
    // Enough gold for any item, so a refusal below comes from the item or the mode and not from
    // the price.
    data().setGold(10000);
    openFor(MyDataMgr::MODE_MISSION, 2);
    EXPECT_TRUE(ready().cell(PopReady::MAX_TIME)->dark());
    for (int item : {PopReady::MAX_TIME, PopReady::UNDO, PopReady::PASS}) {
        ready().selectItem(item);
        EXPECT_EQ(ready().shownItem(), item);
        EXPECT_FALSE(ready().getActiveItem(item));
        EXPECT_EQ(ready().selectedPrice(), 0);
    }
    ready().selectItem(PopReady::START_FRUIT);
    EXPECT_TRUE(ready().getActiveItem(PopReady::START_FRUIT));
    EXPECT_EQ(ready().selectedPrice(), 300);
    // The selection outlives the closing, for the play screen, but not the next opening.
    game().hideReady();
    EXPECT_TRUE(game().getActiveItem(PopReady::START_FRUIT));
    // With the restart flag set, reaching the ranking screen opens the popup without a call to
    // showReady().
    data().setRestartFlag(true);
    NavigationEvent::send(game(), "mapToRank");
    EXPECT_TRUE(ready().visible());
    EXPECT_FALSE(ready().getActiveItem(PopReady::START_FRUIT));

    // The second pass also needs the selection emptied by showReady(): if MAX_TIME were still
    // selected, selectItem() would switch it off.
    for (int mode : {MyDataMgr::MODE_SURVIVAL, MyDataMgr::MODE_TIMEATTACK}) {
        data().setNowGameMode(mode);
        game().showReady(false);
        EXPECT_FALSE(ready().cell(PopReady::MAX_TIME)->dark()) << mode;
        ready().selectItem(PopReady::MAX_TIME);
        EXPECT_TRUE(ready().getActiveItem(PopReady::MAX_TIME)) << mode;
    }
}

TEST_F(PopReadyTest, TheRankButtonAndTheTipFollowTheMode) {
    Main::LANG = "ko";
    for (int mode : {0, 1, 2, 3}) {
        openFor(mode, 1);
        EXPECT_EQ(ready().rankBtn()->visible(), mode == MyDataMgr::MODE_MISSION) << mode;
        const std::string tip = ready().tipTxt()->getText();
        if (mode == MyDataMgr::MODE_TIMEATTACK) {
            EXPECT_EQ(tip, TipMgr::getInstance().getTimeQuestTip());
        } else if (mode == MyDataMgr::MODE_BLOCK) {
            EXPECT_EQ(tip, TipMgr::getInstance().getBlockQuestTip());
        } else {
            // Mission and survival show one of the general tips. Which one is not fixed, so the
            // text is looked for among all TIP_COUNT of them.
            bool general = false;
            for (int i = 0; i < TipMgr::TIP_COUNT; ++i) general |= tip == TipMgr::tipAt(i);
            EXPECT_TRUE(general) << tip;
        }
        // These are the first bytes of Hangul syllables in UTF-8. Later bytes of a character lie
        // between 0x80 and 0xBF, so they cannot match by accident.
        EXPECT_NE(tip.find_first_of("\xEA\xEB\xEC\xED"), std::string::npos);  // Hangul
        game().hideReady();
        advance(0.3);
    }
    openFor(MyDataMgr::MODE_MISSION, 6);
    ready().rankBtn()->dispatchEventWith(rt::Event::TRIGGERED);
    EXPECT_TRUE(game().pop("misrank")->visible());
}

TEST_F(PopReadyTest, StartNeedsAStrawberry) {
    openFor(MyDataMgr::MODE_SURVIVAL);
    // Gives the item price of the last request if that was a start, otherwise -1, so that "nothing
    // sent" cannot be mistaken for a price.
    auto requested = [] {
        const nlohmann::json& envelope = ConnectMgr::getInstance().envelope();
        return envelope["info"].value("flag", "") == "start"
                   ? envelope["value"]["item_price"].get<int>()
                   : -1;
    };
    data().setGold(2000);
    ready().selectItem(1);
    // The regular strawberries are an hour from full: none left.
    EvtMgr::getInstance().setSvrTime(1000000);
    // 3600 seconds at 360 for each strawberry are ten missing ones, which is the whole regular
    // stock.
    data().setBerryFullTime(1000000 + 3600);
    data().update();
    ready().start();
    EXPECT_EQ(PopMsg::getInstance().type(), "link_berry");
    EXPECT_EQ(requested(), -1);
    PopMsg::getInstance().pressCancel();
    // One bonus strawberry is enough to start. Item 1 has stayed selected through the refusal, so
    // its 800 goes out with the request.
    data().setBerryPlus(1);
    ready().start();
    EXPECT_EQ(requested(), 800);
}

}  // namespace
}  // namespace tolka
