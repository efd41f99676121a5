// The play screen's HUD pieces: what their digits and frames show.
#include <gtest/gtest.h>

#include "game/objects/BlockObj.h"
#include "game/objects/ComboObj.h"
#include "game/objects/NumObj.h"
#include "game/objects/PlusTimeObj.h"
#include "game/objects/PopupLayer.h"
#include "game/objects/TimerObj.h"
#include "runtime/display/MovieClip.h"
#include "tests/game/support/GameFixture.h"

namespace tolka {
namespace {

using PlayObjectsTest = test::GameFixture;

// The digits a row of clips shows, left to right, skipping hidden ones.
template <class Row>
std::string shownDigits(const Row& row, int count) {
    // Pairs compare by x first, so sorting gives the on-screen order whatever the index order of
    // the clips is.
    std::vector<std::pair<float, int>> shown;
    for (int i = 0; i < count; ++i) {
        if (row.clip(i)->visible())
            shown.push_back({row.clip(i)->x(), row.clip(i)->currentFrame()});
    }
    std::sort(shown.begin(), shown.end());
    std::string s;
    for (const auto& [x, d] : shown) s += std::to_string(d);
    return s;
}

TEST_F(PlayObjectsTest, TimerShowsSecondsAndHundredths) {
    TimerObj timer;
    struct Case {
        int ms, sec, hund;
    };
    // 5070 ms is 5 s and 7 hundredths; 102990 ms is 102 s, shown as 02, and 99 hundredths.
    for (const Case& c : {Case{5070, 5, 7}, Case{0, 0, 0}, Case{60000, 60, 0},
                          Case{102990, 2, 99}}) {  // 100 s or more: seconds modulo 100
        timer.setTime(c.ms);
        // Position 1 holds the tens and position 0 the units, so this rebuilds the number the
        // player reads.
        EXPECT_EQ(timer.seconds()->digitClip(1)->currentFrame() * 10 +
                      timer.seconds()->digitClip(0)->currentFrame(),
                  c.sec)
            << c.ms;
        // The modulo compares just the last two digits, so num() may hold a larger count.
        EXPECT_EQ(timer.hundredths()->num() % 100, c.hund) << c.ms;
    }
    timer.setBar(0.25);
    // The bar shrinks by clipping: a quarter leaves a clip rectangle a quarter of the bar's width.
    EXPECT_FLOAT_EQ(timer.barClip()->clipRect()->width, timer.barWidth() * 0.25f);
    // init also refills the bar, undoing the quarter set above.
    timer.init(60000);
    EXPECT_FLOAT_EQ(timer.barClip()->clipRect()->width, timer.barWidth());
}

TEST_F(PlayObjectsTest, TimePopupDigitsAndGivesItselfBack) {
    PlusTimeObj* returned = nullptr;
    PlusTimeObj popup([&](PlusTimeObj* p) { returned = p; });
    struct Case {
        int credit;
        const char* digits;
        int bgFrame;
    };
    // The popup shows a tenth of the credit, padded to three digits: 40 gives 004. 10240 gives
    // 1024, which needs the fourth digit and background frame 1. 163840 would give 16384 and is
    // capped at 9999.
    for (const Case& c : {Case{40, "004", 0}, Case{10240, "1024", 1}, Case{163840, "9999", 1},
                          Case{9990, "999", 0}}) {
        popup.init(c.credit);
        EXPECT_EQ(shownDigits(popup.digits(), 4), c.digits) << c.credit;
        EXPECT_EQ(popup.background()->currentFrame(), c.bgFrame) << c.credit;
    }
    EXPECT_TRUE(popup.visible());
    // No time passed during the loop, so the half second is counted from the last init: nothing is
    // returned at 0.49 s, and the popup is back and hidden at 0.51 s.
    advance(0.49);
    EXPECT_EQ(returned, nullptr);
    advance(0.02);
    EXPECT_EQ(returned, &popup);
    EXPECT_FALSE(popup.visible());
}

TEST_F(PlayObjectsTest, ComboPopupLaysOutOneToThreeDigits) {
    ComboObj* returned = nullptr;
    ComboObj popup([&](ComboObj* p) { returned = p; });
    struct Case {
        int count;
        const char* digits;
        float firstX;
    };
    // The first digit starts further left as digits are added, from -9 to -17 to -23. Counts above
    // 999 show 999 and use the three-digit layout.
    for (const Case& c :
         {Case{7, "7", -9}, Case{10, "10", -17}, Case{100, "100", -23}, Case{1234, "999", -23}}) {
        popup.init(c.count);
        EXPECT_EQ(shownDigits(popup.digits(), 3), c.digits) << c.count;
        EXPECT_FLOAT_EQ(popup.digits().clip(0)->x(), c.firstX) << c.count;
    }
    advance(0.51);
    EXPECT_EQ(returned, &popup);
}

TEST_F(PlayObjectsTest, MergedBlockShowsItsLevelAndPaysItsBonusAfterTheSlide) {
    std::vector<int> paid;
    BlockObj block([&](int kind) { paid.push_back(kind); });
    // The value packs bonus kind and level as kind * 100 + level, so 1103 is kind 11 on level 3.
    block.init(1103);
    EXPECT_EQ(block.n(), 3);
    EXPECT_EQ(block.plus(), 11);
    EXPECT_EQ(block.backN(), 1103);
    // changeNext raises the level at once but keeps the bonus in the value, 1103 to 1104. The
    // bonus is paid and stripped later, between 0.11 s and 0.13 s, which leaves plain level 4.
    EXPECT_EQ(block.changeNext(), 4);
    EXPECT_EQ(block.backN(), 1104);
    advance(0.11);
    EXPECT_TRUE(paid.empty());
    advance(0.02);
    EXPECT_EQ(paid, std::vector<int>{11});
    EXPECT_EQ(block.backN(), 4);
    // A block recycled before its picture changed pays nothing.
    block.init(702);
    block.changeNext();
    // destroy comes before the delay ends, so it has to cancel the pending payment of kind 7;
    // otherwise the block would pay after being recycled.
    block.destroy();
    advance(0.2);
    EXPECT_EQ(paid.size(), 1u);
}

TEST_F(PlayObjectsTest, PopupPoolsGrowOnlyWhenDryAndRefill) {
    PopupLayer layer;
    EXPECT_EQ(layer.freeTimePopups(), PopupLayer::TIME_POOL);
    EXPECT_EQ(layer.freeComboPopups(), PopupLayer::COMBO_POOL);
    // One popup more than the pool holds, each on its own cell, so that none replaces another and
    // the pool must create one.
    for (int i = 0; i < PopupLayer::TIME_POOL + 1; ++i) layer.showTime(40, {i % 4, i / 4});
    layer.showCombo(3, {0, 0});
    EXPECT_EQ(layer.freeTimePopups(), 0);
    // Waiting popups are children of the layer too, so the whole combo pool counts although just
    // one is showing.
    EXPECT_EQ(layer.numChildren(), PopupLayer::TIME_POOL + 1 + PopupLayer::COMBO_POOL);
    advance(0.51);
    // The extra popup joins the pool when it finishes, so the pool stays one larger.
    EXPECT_EQ(layer.freeTimePopups(), PopupLayer::TIME_POOL + 1);
    EXPECT_EQ(layer.freeComboPopups(), PopupLayer::COMBO_POOL);
}

// Popups that follow each other on one cell do not pile up: the new one takes the old one's
// place, while other cells keep theirs.
TEST_F(PlayObjectsTest, ACellShowsOnePopupOfAKindAtATime) {
    PopupLayer layer;
    // Visibility has to be checked because pooled popups remain children of the layer while
    // hidden.
    auto shown = [&layer](const char* type) {
        int n = 0;
        for (int i = 0; i < layer.numChildren(); ++i) {
            const rt::DisplayObject* child = layer.getChildAt(i);
            if (child->visible() && std::string(child->typeName()) == type) ++n;
        }
        return n;
    };
    layer.showTime(40, {0, 0});
    advance(0.2);
    layer.showTime(80, {0, 0});
    layer.showTime(80, {1, 0});
    layer.showCombo(1, {0, 0});
    layer.showCombo(2, {0, 0});
    // The second popup on cell (0, 0) replaced the first, and the one on (1, 0) is separate, so
    // three calls leave two showing. The combo popup on (0, 0) does not push out the time popup
    // there, as the kinds are handled apart.
    EXPECT_EQ(shown("PlusTimeObj"), 2);
    EXPECT_EQ(shown("ComboObj"), 1);
    // Two are taken, not three: the replaced popup went back to the pool at once.
    EXPECT_EQ(layer.freeTimePopups(), PopupLayer::TIME_POOL - 2);
    // The replaced popup's own timer no longer runs: the new one lives its full half second.
    advance(0.4);
    EXPECT_EQ(shown("PlusTimeObj"), 2);
    // Now 0.51 s have passed since the second round of popups, so they expire and both pools are
    // full again.
    advance(0.11);
    EXPECT_EQ(shown("PlusTimeObj"), 0);
    EXPECT_EQ(layer.freeTimePopups(), PopupLayer::TIME_POOL);
    EXPECT_EQ(layer.freeComboPopups(), PopupLayer::COMBO_POOL);
}

}  // namespace
}  // namespace tolka
