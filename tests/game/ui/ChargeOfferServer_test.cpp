// The charge popup's free tab against a real tolka-server: a banner opens the offer page for
// the player, the offer is completed there as in a browser, the server credits it, and the top
// bar shows the rubies once closing the popup has asked for them.
#include <gtest/gtest.h>

#include <regex>

#include "game/Game.h"
#include "game/Main.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/MyDataMgr.h"
#include "game/manager/OfferwallMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/NumObj.h"
#include "game/ui/PopCharge.h"
#include "game/ui/TopInter.h"
#include "runtime/app/Application.h"
#include "runtime/net/HttpLoader.h"
#include "tests/game/support/ServerFixture.h"

namespace tolka {
namespace {

class ChargeOfferServerTest : public test::ServerFixture {
  protected:
    void TearDown() override {
        if (_shown) offStage();
        OfferwallMgr::getInstance().release();
        ServerFixture::TearDown();
    }
    // The fixture's game is on no stage; for touches and frames it goes on the window's.
    Game& onStage() {
        _shown = _game.get();
        app().stage().addChildAt(std::move(_game), 0);
        return *_shown;
    }
    void offStage() {
        std::unique_ptr<rt::DisplayObject> game = _shown->removeFromParent();
        _game.reset(static_cast<Game*>(game.release()));
        _shown = nullptr;
    }
    PopCharge& charge() { return static_cast<PopCharge&>(*_shown->pop("charge")); }
    Game* _shown = nullptr;
    // What the top bar's ruby count shows (the only count of it below a hundred here).
    int rubiesShown() {
        TopInter& bar = *(_shown ? _shown : _game.get())->topInter();
        for (int i = 0; i < bar.numChildren(); ++i)
            if (auto* number = dynamic_cast<NumObj*>(bar.getChildAt(i));
                number && number->num() < 100)
                return number->num();
        return -1;
    }
    // The browser: a page fetched, or a form posted; the status and the page.
    std::pair<long, std::string> browse(const std::string& url,
                                        const rt::HttpLoader::Fields* form = nullptr) {
        rt::HttpLoader loader(Main::runtime().http());
        std::pair<long, std::string> page{0, ""};
        loader.onComplete([&](long status, const std::string& body) { page = {status, body}; });
        form ? loader.postForm(url, *form) : loader.get(url);
        EXPECT_TRUE(until([&] { return page.first != 0; }));
        return page;
    }
    void touchCentre(rt::DisplayObject& target) {
        const rt::Rect box = target.boundsIn(&app().stage());
        app().stage().touches().began(0, box.x + box.width / 2, box.y + box.height / 2);
        app().stage().touches().ended(0, box.x + box.width / 2, box.y + box.height / 2);
    }
    void shot(const std::string& name) {
        // Beside the generated assets, in the build folder, for a look at them.
        const auto folder =
            std::filesystem::path(TOLKA_TEST_ASSETS).parent_path() / "frames" / "charge_offer";
        std::filesystem::create_directories(folder);
        app().render();
        EXPECT_TRUE(app().saveFrame((folder / (name + ".png")).string()));
    }
};

TEST_F(ChargeOfferServerTest, AnOfferCompletedOnThePageReachesTheTopBar) {
    _runtime->main().installStandIns();
    OfferwallMgr::getInstance().init(false);
    Main::wireServices(game());
    firstLogin("offers");
    NavigationEvent::send(game(), "introToRank");
    ASSERT_TRUE(idle());
    const int start = MyDataMgr::getInstance().ruby();
    EXPECT_EQ(rubiesShown(), start);

    Game& shown = onStage();
    // The day's attendance card greets a new player first.
    ASSERT_TRUE(shown.pop("attend")->visible());
    shown.hidePop("attend");
    advance(0.35);
    shown.showPop("free");
    advance(0.35);
    rt::DisplayObject* tnkBanner = charge().getChildByName("freeBannerA");
    ASSERT_NE(tnkBanner, nullptr);
    touchCentre(*tnkBanner);
    const std::string custno = ConnectMgr::getInstance().getCustno();
    const std::string link = ConnectMgr::getInstance().lastLink();
    EXPECT_EQ(link, server->url() + "/offerwall?service=tnk&custno=" + custno + "&LANG=en");
    shot("1_free_tab");

    // The player completes the first offer of the page.
    const auto [listed, page] = browse(link);
    ASSERT_EQ(listed, 200);
    std::smatch form;
    ASSERT_TRUE(std::regex_search(page, form, std::regex("<form[^>]*>(.*?)</form>")));
    rt::HttpLoader::Fields fields;
    const std::string inputs = form[1];
    const std::regex hidden("name=\"([a-zA-Z]+)\" value=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(inputs.begin(), inputs.end(), hidden);
         it != std::sregex_iterator(); ++it)
        fields.emplace_back((*it)[1], (*it)[2]);
    const auto [completed, answer] = browse(server->url() + "/offerwall/complete", &fields);
    EXPECT_EQ(completed, 200) << answer;
    const int reward = 5;  // the server's first offer
    EXPECT_NE(answer.find(std::to_string(reward) + " rubies are yours"), std::string::npos);
    // Completing it again (a reload of the answer page) pays nothing.
    EXPECT_EQ(browse(server->url() + "/offerwall/complete", &fields).first, 409);

    // Nothing shows before the game asks.
    EXPECT_EQ(rubiesShown(), start);
    shown.hidePop("charge");
    ASSERT_TRUE(until([&] { return MyDataMgr::getInstance().ruby() == start + reward; }));
    advance(0.35);
    EXPECT_EQ(rubiesShown(), start + reward);
    shot("2_rubies_shown");
    EXPECT_EQ(server->player(custno)["ruby"], start + reward);
}

}  // namespace
}  // namespace tolka
