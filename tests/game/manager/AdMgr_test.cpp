#include "game/manager/AdMgr.h"

#include <gtest/gtest.h>

#include "game/events/NavigationEvent.h"
#include "game/objects/AdfreeObj.h"
#include "game/platform/InterstitialPage.h"
#include "game/platform/VideoAdPage.h"
#include "game/screens/InMap.h"
#include "game/ui/PopExit.h"
#include "runtime/app/Application.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/ui/AlertDialog.h"
#include "tests/game/support/StartedGame.h"

namespace tolka {
namespace {

using json = nlohmann::json;

class AdMgrTest : public test::StartedGame {
  protected:
    AdMgr& ads() { return AdMgr::getInstance(); }
    void versionCheck(const json& result) { ads().init(result, &main()); }
    bool interstitialShows() const { return _runtime->main().adNetwork()->interstitial(); }
    // Closes the interstitial by its control once it shows, as a player does.
    void closeInterstitial() {
        run(InterstitialPage::CLOSE_DELAY + 0.1);
        tap(network().interstitial()->closeBtn());
        run(0.1);
    }
    // A new interstitial has been asked for (3 s) and downloaded.
    void waitForNextInterstitial() {
        run(AdMgr::RECACHE_DELAY + DesktopAdNetwork::LOAD_TIME / 1000.0 + 0.1);
    }
    // The map, where the ad-free button shows, past the interstitial of its first opening.
    void enterMap() {
        NavigationEvent::send(game(), "introToMap");
        closeInterstitial();
    }
    AdfreeObj& button() { return *game().adfreeBtn(); }
    // Taps the ad-free button and answers the dialog with button index.
    void answerAdfree(int index) {
        tap(button().button());
        ASSERT_NE(app().stage().dialog(), nullptr);
        app().stage().dialog()->choose(index);
        run(0.05);
    }
};

TEST_F(AdMgrTest, EachScreensFirstRequestIsCertainThenTheServersOddsDecide) {
    versionCheck({{"full_banner_prob", 0}});
    NavigationEvent::send(game(), "introToMap");
    ASSERT_TRUE(interstitialShows());
    EXPECT_FALSE(game().visible());  // the game's tree stops drawing under the ad
    // The back key cannot skip the ad before its control shows, nor open the exit popup.
    app().pressKey("Escape");
    EXPECT_TRUE(interstitialShows());
    EXPECT_FALSE(main().popExit()->visible());
    closeInterstitial();
    EXPECT_FALSE(interstitialShows());
    EXPECT_TRUE(game().visible());

    // The ranking's first request is certain too, but the next ad is not there yet: nothing
    // shows, and nothing later for this visit.
    NavigationEvent::send(game(), "mapToRank");
    EXPECT_FALSE(interstitialShows());
    waitForNextInterstitial();
    EXPECT_FALSE(interstitialShows());
    EXPECT_EQ(ads().shownCount(), 1);

    // A ready ad and the server's probability 0: the map's second request shows nothing.
    NavigationEvent::send(game(), "rankToMap");
    EXPECT_FALSE(interstitialShows());
    versionCheck({{"full_banner_prob", 1}});
    NavigationEvent::send(game(), "mapToRank");
    EXPECT_TRUE(interstitialShows());
    EXPECT_EQ(ads().shownCount(), 2);
}

TEST_F(AdMgrTest, TheServersProbabilityIsANumberOrNeverWins) {
    struct Case {
        json result;
        double probability;
    };
    for (const Case& c :
         {Case{{{"full_banner_prob", 0.25}}, 0.25}, Case{{{"full_banner_prob", 1}}, 1},
          Case{json::object(), 0}, Case{{{"full_banner_prob", "0.9"}}, 0},
          Case{{{"full_banner_prob", nullptr}}, 0}}) {
        versionCheck(c.result);
        EXPECT_DOUBLE_EQ(ads().probability(), c.probability) << c.result;
    }
    // Never wins: 0 is not above any fraction drawn.
    for (int i = 0; i < 20; ++i) ads().showFullBanner();
    EXPECT_FALSE(interstitialShows());
}

TEST_F(AdMgrTest, AFailedDownloadIsTriedAgainEveryThreeSeconds) {
    // The ad that came at start-up is shown; the network then has none for a while.
    ads().showFullBanner(1);
    network().setFill(false);
    closeInterstitial();
    for (int attempt = 0; attempt < 3; ++attempt) {
        waitForNextInterstitial();
        ads().showFullBanner(1);
        EXPECT_FALSE(interstitialShows()) << attempt;
    }
    network().setFill(true);
    waitForNextInterstitial();
    ads().showFullBanner(1);
    EXPECT_TRUE(interstitialShows());
    EXPECT_EQ(ads().shownCount(), 2);
}

TEST_F(AdMgrTest, TheAdfreeButtonPulses) {
    enterMap();
    ASSERT_TRUE(button().shown());  // the video downloaded at start-up
    EXPECT_TRUE(game().adfreeBtnHolder()->visible());
    EXPECT_FALSE(button().mark()->touchable());
    EXPECT_FALSE(button().label()->touchable());
    // Whatever frame the pulse is at now, it runs its cycle of 120 frames from 0.
    while (button().counter() != 0) app().step(10);
    const float step = AdfreeObj::ALPHA_STEP;
    struct Check {
        int frames;  // from the start of a cycle
        int counter;
        float alpha;
    };
    float alpha = button().mark()->alpha();
    int at = 0;
    for (const Check& c :
         {Check{31, 31, alpha - 31 * step}, Check{63, 63, alpha - 31 * step + 32 * step},
          Check{119, 119, alpha - 31 * step + 32 * step}, Check{120, 0, -1}}) {
        for (; at < c.frames; ++at) app().step(10);
        EXPECT_EQ(button().counter(), c.counter) << c.frames;
        if (c.alpha >= 0) {
            EXPECT_NEAR(button().mark()->alpha(), std::min(c.alpha, 1.0f), 1e-4) << c.frames;
        }
    }
    // Frame 72 of the next cycle bounces the label and the tween brings it back in 1.4 s.
    for (int i = 0; i < 72; ++i) app().step(10);
    EXPECT_FLOAT_EQ(button().label()->scale(), 1.1f);
    run(1.45);
    EXPECT_FLOAT_EQ(button().label()->scale(), 1.0f);
}

TEST_F(AdMgrTest, TheConfirmationAsksInTheLanguageAndOnlyYesPlaysTheVideo) {
    struct Case {
        const char* lang;
        const char* title;
        const char* yes;
        const char* no;
        int yesIndex;
    };
    enterMap();
    for (const Case& c :
         {Case{"en", "AD FREE", "YES", "NO", 1}, Case{"ko", "광고 제거", "네", "아니오", 0}}) {
        SCOPED_TRACE(c.lang);
        Main::LANG = c.lang;
        for (int answer : {1 - c.yesIndex, -1 /* back key */, c.yesIndex}) {
            run(DesktopAdNetwork::VIDEO_LOAD_TIME / 1000.0 + 0.1);
            ASSERT_TRUE(button().shown());
            tap(button().button());
            EXPECT_FALSE(button().shown());
            rt::AlertDialog* dialog = app().stage().dialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(static_cast<rt::TextField*>(dialog->getChildByName("alertTitle"))->getText(),
                      c.title);
            if (answer < 0) {
                app().pressKey("Escape");
            } else {
                dialog->choose(answer);
            }
            run(0.05);
            EXPECT_EQ(network().video() != nullptr, answer == c.yesIndex) << answer;
            if (answer != c.yesIndex) {
                // No: the button stays away until the network reports a video again.
                run(5);
                EXPECT_FALSE(button().shown());
                network().setVideoFill(false);
                network().setVideoFill(true);
                continue;
            }
            network().video()->close();
            run(0.05);
        }
    }
}

TEST_F(AdMgrTest, AVideoClosedEarlyChangesNothingOneSeenToItsEndEndsInterstitials) {
    enterMap();
    waitForNextInterstitial();
    answerAdfree(1);
    ASSERT_NE(network().video(), nullptr);
    run(VideoAdPage::LENGTH / 2);
    app().pressKey("Escape");  // the back key closes a video early
    run(0.05);
    EXPECT_EQ(network().video(), nullptr);
    EXPECT_FALSE(ads().adfree());
    ads().showFullBanner(1);
    EXPECT_TRUE(interstitialShows());
    closeInterstitial();

    run(DesktopAdNetwork::VIDEO_LOAD_TIME / 1000.0);  // the next video has arrived
    ASSERT_TRUE(button().shown());
    takeSounds();
    answerAdfree(1);
    run(VideoAdPage::LENGTH + 0.1);
    EXPECT_EQ(network().video(), nullptr);
    EXPECT_TRUE(ads().adfree());
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"b0", "b1", "b2"}));
    // No software renderer draws the burst: there is none to show headless.
    EXPECT_EQ(button().particles(), nullptr);

    waitForNextInterstitial();
    ads().showFullBanner(1);
    EXPECT_FALSE(interstitialShows());
    // Later videos do not bring the button back.
    run(DesktopAdNetwork::VIDEO_LOAD_TIME / 1000.0 + 0.1);
    EXPECT_FALSE(button().shown());
}

TEST_F(AdMgrTest, OnlyADriverThatIsNotSoftwareGetsTheBurst) {
    struct Case {
        const char* driver;
        bool particles;
    };
    for (const Case& c : {Case{"software", false}, Case{"Software", false},
                          Case{"opengl", true}, Case{"opengles2", true},
                          Case{"direct3d11", true}, Case{"metal", true}}) {
        EXPECT_EQ(AdfreeObj::particlesOn(c.driver), c.particles) << c.driver;
        EXPECT_EQ(game().makeAdfreeBtn(c.driver)->particles() != nullptr, c.particles) << c.driver;
    }
    // The headless device is SDL's software renderer: the game builds no burst on it.
    EXPECT_FALSE(AdfreeObj::particlesOn(app().backend().device().driverName()));
}

TEST_F(AdMgrTest, AVideoSeenToItsEndBurstsOnAHardwareDriver) {
    enterMap();
    AdfreeObj& button = *game().makeAdfreeBtn("opengl");
    rt::ParticleSystem& particles = *button.particles();
    EXPECT_FALSE(particles.visible());
    // The new button shows on the network's next report of a video.
    network().setVideoFill(false);
    network().setVideoFill(true);
    run(DesktopAdNetwork::VIDEO_LOAD_TIME / 1000.0 + 0.1);
    ASSERT_TRUE(button.shown());
    answerAdfree(1);
    ASSERT_NE(network().video(), nullptr);
    EXPECT_FALSE(particles.emitting());  // a video under way bursts nothing yet
    while (network().video()) app().step(10);
    EXPECT_TRUE(ads().adfree());
    EXPECT_FALSE(button.shown());
    EXPECT_TRUE(particles.visible());
    EXPECT_TRUE(particles.emitting());

    // The sparks rise from the button and gravity brings them down; the emitter stops after a
    // second and the last spark is gone well within three.
    run(0.25);
    const rt::Rect rising = particles.boundsIn(&button);
    EXPECT_GT(particles.numParticles(), 10);
    EXPECT_LT(rising.y, -40);
    run(0.9);
    EXPECT_FALSE(particles.emitting());
    EXPECT_GT(particles.boundsIn(&button).y + particles.boundsIn(&button).height,
              rising.y + rising.height);
    bool complete = false;
    particles.addEventListener(rt::Event::COMPLETE, [&complete](rt::Event&) { complete = true; });
    run(2);
    EXPECT_TRUE(complete);
    EXPECT_EQ(particles.numParticles(), 0);
}

// The software renderer cannot be asked for the burst, but it draws it: the sparks show as
// pixels around the corner button.
TEST_F(AdMgrTest, TheBurstDrawsAroundTheButton) {
    enterMap();
    AdfreeObj& button = *game().makeAdfreeBtn("opengl");
    button.burst();
    run(0.3);
    // The button's picture and 80 points around it.
    rt::Rect around = button.button()->boundsIn(nullptr);
    around = {around.x - 80, around.y - 80, around.width + 160, around.height + 160};
    const std::vector<std::uint8_t> withSparks = pixels(around);
    button.particles()->setVisible(false);
    const std::vector<std::uint8_t> without = pixels(around);
    ASSERT_EQ(withSparks.size(), without.size());
    int changed = 0;
    for (std::size_t i = 0; i < without.size(); i += 3) {
        changed += withSparks[i] != without[i] || withSparks[i + 1] != without[i + 1] ||
                   withSparks[i + 2] != without[i + 2];
    }
    EXPECT_GT(changed, 200);
}

}  // namespace
}  // namespace tolka
