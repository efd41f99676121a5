// The character shop against a real tolka-server: draws granted, refused and failed, the second
// slot bought and both slots equipped, and the one equip request on leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "game/Game.h"
#include "game/manager/CharMgr.h"
#include "game/manager/MyDataMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/CharSlotObj.h"
#include "game/ui/PopCharBuy.h"
#include "game/ui/PopCharDesc.h"
#include "game/ui/PopCharShop.h"
#include "game/ui/PopCharUse.h"
#include "game/ui/PopMsg.h"
#include "runtime/display/Quad.h"
#include "tests/game/support/ServerFixture.h"

namespace tolka {
namespace {

class CharShopServerTest : public test::ServerFixture {
  protected:
    // A new player, who starts with 3000 gold and 10 rubies unless the server is given more.
    void login(bool rich) {
        if (rich) {
            const auto settings = server->folder() / "rich.json";
            std::ofstream(settings) << R"({"economy": {"start": {"gold": 100000, "ruby": 500}}})";
            server->restart({"--config", settings.string()});
            ConnectMgr::getInstance().setHosts(server->url(), server->url());
        }
        firstLogin("Shopper");
        shop().drawScreen();
        game().showCharShop();
        advance(0.35);
    }
    PopCharShop& shop() { return *game().popCharShop(); }
    PopCharBuy& box() { return static_cast<PopCharBuy&>(*game().pop("charbuy")); }
    int sent(const std::string& flag) const {
        const auto flags = loggedFlags();
        return static_cast<int>(std::count(flags.begin(), flags.end(), flag));
    }
    // Delivers the answer and lets the box loop, open and hand over.
    void answer() {
        ASSERT_TRUE(idle());
        for (int i = 0; i < 40 && box().visible(); ++i) advance(0.1);
        advance(0.35);
    }
    // A draw that does not go through: the box is gone, the shop answers, the levels stay.
    void expectEndedWith(const std::string& key, const std::string& levels) {
        EXPECT_EQ(PopMsg::getInstance().type(), key);
        EXPECT_FALSE(box().visible());
        EXPECT_FALSE(game().dimLayer()->visible());
        EXPECT_FALSE(shop().popCharDesc()->isOpen());
        EXPECT_EQ(CharMgr::getInstance().getSaveStr(), levels);
        PopMsg::getInstance().destroy();
        shop().touchSlot(0);
        EXPECT_TRUE(shop().popCharDesc()->isOpen());
    }
};

TEST_F(CharShopServerTest, DrawsAreChargedAndTheirResultShown) {
    login(true);
    const std::string before = CharMgr::getInstance().getSaveStr();
    shop().buyChar(0);
    EXPECT_TRUE(box().visible());
    answer();
    EXPECT_FALSE(box().visible());
    const CharDraw normal = *shop().lastDraw();
    EXPECT_NE(normal.clv, before);
    EXPECT_EQ(CharMgr::getInstance().getSaveStr(), normal.clv);
    EXPECT_EQ(MyDataMgr::getInstance().gold(), 100000 - 5000);
    PopCharDesc& desc = *shop().popCharDesc();
    ASSERT_TRUE(desc.isOpen());
    EXPECT_EQ(desc.action(), PopCharDesc::Action::Caption);
    EXPECT_EQ(desc.entry()->idx, normal.idx);
    desc.close();
    advance(0.35);

    shop().buyChar(1);
    answer();
    EXPECT_EQ(MyDataMgr::getInstance().ruby(), 500 - 20);
    EXPECT_GE(CharMgr::getInstance().getDataIdx(shop().lastDraw()->idx).grade, 1);
    EXPECT_EQ(server->player(ConnectMgr::getInstance().getCustno())["char_level"],
              CharMgr::getInstance().getSaveStr());
    EXPECT_FALSE(game().dimLayer()->visible());
}

TEST_F(CharShopServerTest, ARefusedDrawEndsTheBoxWithBuyFail) {
    login(false);
    // This client believes in gold the server does not hold: the server refuses the draw.
    MyDataMgr::getInstance().setGold(5000);
    const std::string levels = CharMgr::getInstance().getSaveStr();
    shop().buyChar(0);
    answer();
    expectEndedWith("buy_fail", levels);
    EXPECT_EQ(MyDataMgr::getInstance().gold(), 3000);  // the refusal's totals are adopted
}

TEST_F(CharShopServerTest, ADrawWithoutAnAnswerEndsTheBoxWithConnErr) {
    login(false);
    MyDataMgr::getInstance().setGold(5000);
    const std::string levels = CharMgr::getInstance().getSaveStr();
    ConnectMgr::getInstance().setHosts("http://127.0.0.1:1", "http://127.0.0.1:1");
    shop().buyChar(0);
    answer();
    expectEndedWith("conn_err", levels);
}

TEST_F(CharShopServerTest, BothSlotsEquippedAfterBuyingTheSecondAndOneEquipRequest) {
    login(true);
    CharMgr& chars = CharMgr::getInstance();
    const auto ownedBesideTheFirst = [&chars] {
        for (int idx = 23; idx > 0; --idx) {
            if (chars.getDataIdx(idx).myLv > 0) return idx;
        }
        return -1;
    };
    // The server's draws are random and may give the character the player starts with again:
    // draw until another one is owned (six draws all giving it are a chance of about 1e-6).
    for (int i = 0; i < 6 && ownedBesideTheFirst() < 0; ++i) {
        shop().buyChar(0);
        answer();
        shop().popCharDesc()->close();
        advance(0.35);
    }
    const int owned = ownedBesideTheFirst();
    ASSERT_GT(owned, 0);

    shop().touchSlot(1);
    ASSERT_EQ(PopMsg::getInstance().type(), "buy_char_slot");
    PopMsg::getInstance().pressOk();
    ASSERT_TRUE(idle());
    EXPECT_EQ(chars.getUsedChar(1), CharMgr::SLOT_EMPTY);
    EXPECT_EQ(shop().slot(1)->value(), CharMgr::SLOT_EMPTY);
    EXPECT_EQ(MyDataMgr::getInstance().ruby(), 500 - 50);

    shop().showDesc(chars.getDataIdx(owned), true);
    shop().popCharDesc()->pressAction();
    shop().popCharUse()->chooseSlot(1);
    advance(0.35);
    EXPECT_EQ(chars.getUsedChar(0), 0);
    EXPECT_EQ(chars.getUsedChar(1), owned);
    EXPECT_EQ(shop().slot(1)->value(), owned);

    game().hideCharShop();
    ASSERT_TRUE(idle());
    advance(0.35);
    EXPECT_EQ(sent("usedchar"), 1);
    const auto record = server->player(ConnectMgr::getInstance().getCustno());
    EXPECT_EQ(record["slot0"], 0);
    EXPECT_EQ(record["slot1"], owned);

    // A visit that changes nothing sends nothing.
    game().showCharShop();
    advance(0.35);
    game().hideCharShop();
    ASSERT_TRUE(idle());
    EXPECT_EQ(sent("usedchar"), 1);
}

}  // namespace
}  // namespace tolka
