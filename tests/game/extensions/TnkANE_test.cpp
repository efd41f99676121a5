#include "game/extensions/TnkANE.h"

#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/extensions/AdSyncANE.h"
#include "game/extensions/TNKANEEvent.h"
#include "game/manager/OfferwallMgr.h"
#include "game/net/ConnectMgr.h"
#include "runtime/native/ExtensionRegistry.h"
#include "tests/game/support/GameRuntime.h"

namespace tolka {
namespace {

// The offerwall wrappers on a runtime with (or without) the desktop's offerwall stand-ins.
class OfferwallWrappersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // ConnectMgr is shared by the whole process: a link left by an earlier test would spoil
        // the checks on opened, so it is reset here and again in TearDown.
        ConnectMgr::getInstance().reset();
        ConnectMgr::getInstance().setHosts("http://game.test", "http://web.test");
    }
    void TearDown() override {
        OfferwallMgr::getInstance().release();
        ConnectMgr::getInstance().reset();
        ConnectMgr::getInstance().setHosts("", "");
    }
    static const std::string& opened() { return ConnectMgr::getInstance().lastLink(); }
    test::GameRuntime runtime;
};

TEST_F(OfferwallWrappersTest, OneInstanceEach) {
    TnkANE& tnk = TnkANE::getInstance();
    EXPECT_EQ(&TnkANE::getInstance(), &tnk);
    // A try block in place of EXPECT_THROW, because the message is compared too.
    try {
        TnkANE second;
        FAIL() << "a second TnkANE was made";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(),
                     "This is a singleton, use getInstance, do not call the constructor directly");
    }
    // The instance has to exist before the constructor is called, since it is a second one that is
    // refused.
    AdSyncANE::getInstance();
    EXPECT_THROW(AdSyncANE(), std::logic_error);
}

TEST_F(OfferwallWrappersTest, WithoutTheExtensionsEveryCallAnswersEmpty) {
    // The capture must surround both getInstance calls: a missing context is logged there, not
    // when a method is used.
    testing::internal::CaptureStderr();
    TnkANE& tnk = TnkANE::getInstance();
    AdSyncANE& adsync = AdSyncANE::getInstance();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[TnkANE] context is null."), std::string::npos);
    EXPECT_NE(log.find("com.zad.AdSyncANE"), std::string::npos);
    EXPECT_EQ(tnk.setCustno("000000001"), "");
    EXPECT_EQ(tnk.showAdList(), "");
    EXPECT_EQ(tnk.getRunningServiceCnt("x"), 0);
    EXPECT_EQ(adsync.list("000000001"), "");
    EXPECT_EQ(opened(), "");
}

TEST_F(OfferwallWrappersTest, TheStandInsOpenTheOfferPageAndReport) {
    // Comes before getInstance, which is where the wrapper would otherwise find no context.
    runtime.main().installStandIns();
    TnkANE& tnk = TnkANE::getInstance();
    std::vector<std::pair<std::string, std::string>> reports;
    for (const char* type : {TNKANEEvent::TNK_FAIL_NO_AD, TNKANEEvent::TNK_FAIL_SYSTEM})
        tnk.on<TNKANEEvent>(type, [&reports](TNKANEEvent& event) {
            reports.emplace_back(event.type(), event.data);
        });

    // No customer number yet: the offerwall cannot open and says why.
    EXPECT_EQ(tnk.showAdList(), "FAIL");
    // The number given here ends up in the link as custno, with its leading zeros kept.
    EXPECT_EQ(tnk.setCustno("000000042"), "OK");
    EXPECT_EQ(tnk.showAdList(), "OK");
    EXPECT_EQ(opened(), "http://game.test/offerwall?service=tnk&custno=000000042&LANG=en");
    EXPECT_EQ(tnk.TnkVideoAd(), "N");
    EXPECT_EQ(tnk.TnkIncentiveAd(), "NO_AD");
    EXPECT_TRUE(reports.empty());  // reports arrive with the next frame's poll
    // One poll delivers both waiting reports in the order of the calls: the refused showAdList
    // first, then the missing ad.
    Main::runtime().extensions().poll();
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, std::string>>{
                           {"tnkFailSystem", "no customer number"},
                           {"tnkFailNoAd", "PREPARE_SHOW"}}));

    // The link takes LANG at the time of the call. It is static, so it is set back to "en" right
    // afterwards.
    Main::LANG = "ko";
    EXPECT_EQ(AdSyncANE::getInstance().list("000000042"), "OK");
    Main::LANG = "en";
    EXPECT_EQ(opened(), "http://game.test/offerwall?service=adsync&custno=000000042&LANG=ko");
    EXPECT_EQ(AdSyncANE::getInstance().deviceId().size(), 32u);
}

TEST_F(OfferwallWrappersTest, TheManagerOpensForThePlayerOutsideDebugBuilds) {
    runtime.main().installStandIns();
    OfferwallMgr& walls = OfferwallMgr::getInstance();
    walls.init(true);
    walls.showTNK();
    walls.showAdSync();
    EXPECT_EQ(opened(), "");

    walls.init(false);
    // This wall opens no link even with debug off.
    walls.show(OfferwallMgr::METAPS);
    EXPECT_EQ(opened(), "");
    walls.show(OfferwallMgr::TNK);
    // No customer number before the first login: nothing opens.
    EXPECT_EQ(opened(), "");
}

}  // namespace
}  // namespace tolka
