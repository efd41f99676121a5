#include "game/Assets.h"

#include <gtest/gtest.h>

#include "game/AssetEmbeds_1x.h"
#include "game/net/ConnectMgr.h"
#include "game/screens/Intro.h"
#include "runtime/app/StrictMode.h"
#include "runtime/display/Image.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/GameRuntime.h"

namespace tolka {
namespace {

using AssetsTest = test::GameFixture;

TEST_F(AssetsTest, EveryShippedResourceExists) {
    for (const AssetEmbed& embed : AssetEmbeds_1x::all()) {
        EXPECT_TRUE(std::filesystem::exists(Assets::pathOf(embed.name))) << embed.file;
    }
    EXPECT_EQ(AssetEmbeds_1x::fileOf("AtlasTextureGameXml2"), "AtlasTextureGameXml2.xml");
    EXPECT_EQ(AssetEmbeds_1x::fileOf("nothing"), "");
}

TEST_F(AssetsTest, TexturesAndAtlasesAreMadeOnce) {
    const rt::TexturePtr logo = Assets::getTexture("logo");
    EXPECT_EQ(Assets::getTexture("logo"), logo);
    EXPECT_EQ(Assets::create("logo")->texture(), logo);
    EXPECT_EQ(&Assets::getAtlas2(), &Assets::getAtlas2());
    EXPECT_EQ(Assets::getAtlas2().texture("okBtn0000"), Assets::getAtlas2().texture("okBtn0000"));
    EXPECT_EQ(Assets::getAtlas2().frames("numObjW").size(), 10u);
    // Language frames of one name: 0000 Korean, 0001 English.
    EXPECT_NE(Assets::getAtlas2().texture("okBtn0001"), nullptr);
}

TEST_F(AssetsTest, MissingNamesFailInStrictMode) {
    EXPECT_THROW(Assets::getAtlas().texture("noSuchPicture0000"), rt::MissingAssetError);
    EXPECT_THROW(Assets::getTexture("noSuchBitmap"), rt::MissingAssetError);
}

TEST_F(AssetsTest, ContentScaleFactorIsOneOrTwo) {
    const rt::TexturePtr before = Assets::getTexture("logo");
    Assets::setContentScaleFactor(1.49);
    EXPECT_EQ(Assets::contentScaleFactor(), 1);
    Assets::setContentScaleFactor(1.5);
    EXPECT_EQ(Assets::contentScaleFactor(), 2);
    Assets::setContentScaleFactor(1);
    EXPECT_NE(Assets::getTexture("logo"), before);  // the cache was emptied
}

// Two games made one after the other in one process, as the tests of one program are: the
// first leaves a request under way, and its server client's channels, made on its runtime, go
// with that runtime; the second game then makes its pictures and requests on its own.
TEST(AssetsLifetimeTest, ASecondRuntimeInTheSameProcessStartsClean) {
    for (int run = 0; run < 2; ++run) {
        test::GameRuntime runtime;
        ConnectMgr& connect = ConnectMgr::getInstance();
        connect.reset();  // what every test's set-up does first
        connect.setHosts("http://127.0.0.1:1", "http://127.0.0.1:1");
        Game game;
        game.build();
        EXPECT_EQ(Assets::getTexture("logo"), Assets::getTexture("logo"));
        connect.chkVersion(*game.intro());
        EXPECT_TRUE(connect.busy()) << run;
    }
    ConnectMgr::getInstance().reset();
    ConnectMgr::getInstance().setHosts("", "");
}

}  // namespace
}  // namespace tolka
