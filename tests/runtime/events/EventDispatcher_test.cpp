/*
 * Checks the order in which listeners run as an event travels from the root down to its target and
 * back up, and what happens when listeners change the tree or the listener list meanwhile. The
 * fixture builds root, mid and leaf, whose listeners write to one shared log, so most expectations
 * compare that log with the expected path. The last two tests build their own objects to change
 * them during a dispatch.
 */
#include "runtime/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"

namespace {

using namespace rt;

// An event of the game's kind: carries an id and bubbles to the root.
class NavEvent : public Event {
  public:
    explicit NavEvent(std::string id) : Event("changeScreen", true), id(std::move(id)) {}
    std::string id;
};

class EventTree : public ::testing::Test {
  protected:
    void SetUp() override {
        mid = root.add<Sprite>();
        leaf = mid->add<Quad>(10, 10);
        // The first pair spells out its type so that the other two can be plain braces, with mid
        // and leaf converting to the base pointer.
        for (auto [obj, name] : {std::pair<EventDispatcher*, const char*>{&root, "root"},
                                 {mid, "mid"},
                                 {leaf, "leaf"}}) {
            std::string n = name;
            obj->addEventListener(
                "changeScreen",
                [this, n](Event& e) {
                    // A non-capture listener should never see the capturing phase; if it did, the
                    // suffix would put an extra entry in the log and fail the comparison.
                    log.push_back(n + (e.phase() == EventPhase::Capturing ? ":capture" : ""));
                },
                false);
            obj->addEventListener(
                "changeScreen",
                [this, n](Event& e) {
                    if (e.phase() == EventPhase::Capturing) log.push_back(n + ":capture");
                },
                true);
        }
    }
    Sprite root;
    Sprite* mid = nullptr;
    Quad* leaf = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventTree, CaptureThenTargetThenBubble) {
    NavEvent e("mapToGame");
    leaf->dispatchEvent(e);
    // At the target both its listeners run; the capture one records nothing there.
    EXPECT_EQ(log,
              (std::vector<std::string>{"root:capture", "mid:capture", "leaf", "mid", "root"}));
    EXPECT_EQ(e.target(), leaf);
}

TEST_F(EventTree, TypedListenerReceivesTheSubclassAtTheRoot) {
    std::string seen;
    root.on<NavEvent>("changeScreen", [&](NavEvent& e) { seen = e.id; });
    NavEvent e("gameToMap");
    leaf->dispatchEvent(e);
    EXPECT_EQ(seen, "gameToMap");
}

TEST_F(EventTree, StopPropagationFinishesTheCurrentObjectOnly) {
    // This runs after the listener from SetUp, so mid logs its name, the event is stopped, and the
    // listener registered next still runs; only root is cut off.
    mid->addEventListener("changeScreen", [](Event& e) { e.stopPropagation(); });
    mid->addEventListener("changeScreen", [this](Event&) { log.push_back("mid-after"); });
    NavEvent e("x");
    leaf->dispatchEvent(e);
    EXPECT_EQ(log.back(), "mid-after");
    EXPECT_EQ(std::count(log.begin(), log.end(), "root"), 0);
}

TEST_F(EventTree, NonBubblingEventStaysAtTheTarget) {
    Event e("changeScreen", false);
    leaf->dispatchEvent(e);
    // Not bubbling removes only the way up; the ancestors still see the event while capturing.
    EXPECT_EQ(log, (std::vector<std::string>{"root:capture", "mid:capture", "leaf"}));
}

TEST(EventDispatcher, ListenersAddedOrRemovedDuringDispatch) {
    EventDispatcher d;
    std::vector<int> calls;
    // Declared ahead and captured by reference because the first listener needs an id that exists
    // only after the second one is registered.
    EventDispatcher::ListenerId second = 0;
    d.addEventListener("e", [&](Event&) {
        calls.push_back(1);
        d.removeEventListener(second);
        d.addEventListener("e", [&](Event&) { calls.push_back(3); });
    });
    second = d.addEventListener("e", [&](Event&) { calls.push_back(2); });
    d.dispatchEventWith("e");
    // The removed listener is skipped although its turn had not come, and the added one waits for
    // the next dispatch.
    EXPECT_EQ(calls, (std::vector<int>{1}));
    d.dispatchEventWith("e");
    // The second dispatch runs 1 and the 3 added earlier; the 3 added during this dispatch has to
    // wait again.
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
}

TEST(EventDispatcher, ObjectDestroyedByItsOwnListener) {
    Sprite root;
    auto* child = root.add<Quad>(1, 1);
    bool bubbled = false;
    root.addEventListener("hit", [&](Event&) { bubbled = true; });
    // Removing the child destroys it at once, which must end the dispatch: its second listener is
    // skipped, and the bubbling event does not go on to root.
    child->addEventListener("hit", [&](Event&) { (void)root.removeChild(child); });
    child->addEventListener("hit", [](Event&) { FAIL() << "ran after its object died"; });
    child->dispatchEventWith("hit", true);
    EXPECT_EQ(root.numChildren(), 0);
    EXPECT_FALSE(bubbled);
}

}  // namespace
