/*
 * Checks the charge popup's tabs and the ruby price check on its packages and on those of the
 * strawberry popup. The names "ruby" and "gold" open the same popup on different tabs, and it is
 * hidden under the name "charge". Purchases are made by tapping rows with a set ruby count, and
 * the message popup tells whether they were refused.
 */
#include "game/ui/PopCharge.h"

#include <gtest/gtest.h>

#include "game/Game.h"
#include "game/manager/MyDataMgr.h"
#include "game/objects/ChargeObj.h"
#include "game/ui/PopBerry.h"
#include "game/ui/PopMsg.h"
#include "runtime/input/TouchEvent.h"
#include "tests/game/support/GameFixture.h"

namespace tolka {
namespace {

class PopChargeTest : public test::GameFixture {
  protected:
    PopCharge& charge() { return static_cast<PopCharge&>(*game().pop("charge")); }
    PopBerry& berries() { return static_cast<PopBerry&>(*game().pop("berry")); }

    // A tap on a row that ends at stage x.
    static void tapRow(ChargeObj& row, float x) {
        rt::Touch touch;
        touch.phase = rt::TouchPhase::Ended;
        touch.globalX = x;
        touch.startX = x;
        touch.target = &row;
        rt::TouchEvent tap(rt::TouchEvent::TAP, {touch});
        row.dispatchEvent(tap);
    }
    static std::string message() {
        // An empty string means that no message is up, so a destroyed message cannot be mistaken
        // for a new refusal.
        return PopMsg::getInstance().visible() ? PopMsg::getInstance().type() : "";
    }
};

TEST_F(PopChargeTest, TheNameChoosesTheTabAndTheTabsSwitchInside) {
    game().showPop("ruby");
    EXPECT_EQ(charge().tab(), PopCharge::TAB_FREE);
    EXPECT_FALSE(charge().row(0)->visible());
    charge().showTab(PopCharge::TAB_GOLD);
    EXPECT_TRUE(charge().row(5)->visible());
    charge().showTab(PopCharge::TAB_FREE);
    EXPECT_FALSE(charge().row(5)->visible());

    int opened = -1;
    // Replacing the opener catches the banner's number instead of opening a page.
    charge().setOfferwallOpener([&opened](int banner) { opened = banner; });
    charge().openOfferwall(1);
    EXPECT_EQ(opened, 1);

    game().hidePop("charge");
    advance(0.35);
    EXPECT_FALSE(charge().visible());
    game().showPop("gold");
    EXPECT_EQ(charge().tab(), PopCharge::TAB_GOLD);
    EXPECT_TRUE(charge().row(0)->visible());
}

TEST_F(PopChargeTest, PackagesNeedTheirRubiesAndATouchOnThePriceSide) {
    // One ruby short of the second package's 30.
    MyDataMgr::getInstance().setRuby(29);
    game().showPop("gold");
    tapRow(*charge().row(1), 400);  // 30 rubies
    EXPECT_EQ(message(), "link_rubycharge");
    PopMsg::getInstance().destroy();
    tapRow(*charge().row(0), 276);  // the left of the row buys nothing
    EXPECT_EQ(message(), "");
    MyDataMgr::getInstance().setRuby(30);
    tapRow(*charge().row(1), 400);
    EXPECT_EQ(message(), "");  // sent (this client talks to no host)
}

TEST_F(PopChargeTest, StrawberryPackagesByTheirRubyPrice) {
    MyDataMgr::getInstance().setRuby(29);
    game().showPop("berry");
    // Packages count from 1 and rows from 0. With 29 rubies the first two pass the price check and
    // the third does not.
    for (int package : {1, 2}) {
        tapRow(*berries().row(package - 1), 300);
        EXPECT_EQ(message(), "") << package;
    }
    tapRow(*berries().row(2), 300);
    EXPECT_EQ(message(), "link_rubycharge");
    PopMsg::getInstance().destroy();
    // The same row with the same 29 rubies was refused at 300; at 246 there is no message because
    // the touch is left of the price side.
    tapRow(*berries().row(2), 246);
    EXPECT_EQ(message(), "");
}

}  // namespace
}  // namespace tolka
