/*
 * Runs push registration against a desktop extension and a local server that answers one request.
 * Each start builds a runtime on the same data folder, registers the extension and initialises the
 * manager, which reads its state file and registers unless notifications were turned off. Reports
 * and HTTP replies are delivered by polling, so tests can look at the state before and after
 * delivery. Restarting within a test shows what the state file carries over to the next run.
 */
#include "game/manager/GCMMgr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "game/Main.h"
#include "game/platform/DesktopPushExtension.h"
#include "runtime/native/ExtensionRegistry.h"
#include "runtime/storage/Storage.h"
#include "tests/game/support/GameRuntime.h"
#include "tests/game/support/OneShotServer.h"
#include "tests/game/support/TempDir.h"

namespace tolka {
namespace {

using Delivery = DesktopPushExtension::Delivery;

// The stand-in, and a notification arriving while the game runs.
class PushWithMessages : public DesktopPushExtension {
  public:
    using DesktopPushExtension::DesktopPushExtension;
    using DesktopPushExtension::dispatchStatus;
};

// The state file as stored: a 16-bit big-endian length, then the text.
std::string stored(const std::string& text) {
    // The braces make a string of exactly these two characters; parentheses would mean a count and
    // a fill character. For "1|" the bytes are 0 and 2, then the text.
    return std::string{static_cast<char>(text.size() >> 8), static_cast<char>(text.size() & 255)} +
           text;
}

class GCMMgrTest : public ::testing::Test {
  protected:
    // A run of the game on its data folder with a push server that answers one request.
    void start(Delivery delivery, const std::string& sender = "123456789012") {
        // A second start in the same test keeps the folder and so finds the state file of the
        // first. A test may also set the folder itself to place files before the start.
        if (folder.empty()) folder = test::tempDir("gcm");
        // The server comes before the runtime because the settings need its address.
        push = std::make_unique<test::OneShotServer>(200, "{}");
        runtime = std::make_unique<test::GameRuntime>(
            test::GameRuntime::generatedAssets(), [&](ClientSettings& settings) {
                settings.pushSender = sender;
                settings.pushHost = push->url("");
                settings.dataDirectory = folder;
            });
        // The extension must be registered before init, which already uses it.
        runtime->runtime().extensions().add(
            DesktopPushExtension::EXTENSION_ID, [dir = folder, delivery] {
                auto extension = std::make_unique<PushWithMessages>(dir, delivery);
                // A plain pointer for sending reports later; ownership goes to the caller of this
                // factory, so it is good only as long as that extension lives.
                last = extension.get();
                return extension;
            });
        gcm().init(&runtime->main());
    }
    void TearDown() override {
        // The runtime goes first, as it still works with the server and the folder.
        runtime.reset();
        push.reset();
        std::filesystem::remove_all(folder);
    }
    static GCMMgr& gcm() { return GCMMgr::getInstance(); }
    std::string stateBytes() {
        // "none" tells a missing file apart from a stored state.
        return Main::runtime().storage().readBytes(GCMMgr::stateFile()).value_or("none");
    }
    // Delivers the extension's reports and HTTP until the push server has its request.
    std::string pushRequest() {
        // Gives up after 1000 rounds of 5 ms, about five seconds, so a request that does not come
        // fails the comparison instead of hanging the test.
        for (int i = 0; i < 1000 && !push->done(); ++i) {
            Main::runtime().extensions().poll();
            Main::runtime().http().poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const std::string request = push->request();
        // Keeps the method and the path with its query, without the protocol version and headers.
        return request.substr(0, request.find(" HTTP/"));
    }
    void deliverReports() { Main::runtime().extensions().poll(); }

    inline static PushWithMessages* last = nullptr;
    std::filesystem::path folder;
    std::unique_ptr<test::OneShotServer> push;
    std::unique_ptr<test::GameRuntime> runtime;
};

TEST_F(GCMMgrTest, AnIdKnownAtOnceIsSentAndStored) {
    start(Delivery::AtOnce);
    const std::string id = gcm().registrationId();
    ASSERT_EQ(id.rfind("tolka-", 0), 0u);
    EXPECT_EQ(gcm().getActive(), "1");
    // The file holds the on/off flag, a bar and the id. It is complete here before anything has
    // been polled.
    EXPECT_EQ(stateBytes(), stored("1|" + id));
    EXPECT_EQ(pushRequest(), "GET /and_gcm/inputUser.php?app=Tolka&regId=" + id +
                                 "&LANG=en&active=Y");
}

TEST_F(GCMMgrTest, AnIdThatComesLaterIsSentAndStoredToo) {
    start(Delivery::Later);
    EXPECT_EQ(gcm().getActive(), "1");
    // The flag is stored as on while the id is still missing; the report delivered by polling
    // fills in the id and sends the request.
    EXPECT_EQ(stateBytes(), stored("1|"));
    const std::string request = pushRequest();
    const std::string id = gcm().registrationId();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(request, "GET /and_gcm/inputUser.php?app=Tolka&regId=" + id + "&LANG=en&active=Y");
    EXPECT_EQ(stateBytes(), stored("1|" + id));

    // The next run reads the id, sends nothing, and can still turn notifications off.
    const std::string firstRun = stateBytes();
    // Ends the first run before the next begins. Assigning a new runtime in start would otherwise
    // build it while the old one still exists.
    runtime.reset();
    start(Delivery::Later);
    EXPECT_EQ(gcm().registrationId(), id);
    EXPECT_EQ(stateBytes(), firstRun);
    EXPECT_EQ(Main::runtime().http().inFlight(), 0u);
    gcm().unregister();
    // The request still carries the id, although the stored state ends up without it.
    EXPECT_EQ(pushRequest(), "GET /and_gcm/inputUser.php?app=Tolka&regId=" + id +
                                 "&LANG=en&active=N");
    EXPECT_EQ(gcm().getActive(), "0");
    EXPECT_EQ(stateBytes(), stored("0|"));
}

TEST_F(GCMMgrTest, AStateFileOfZeroStartsOffAndRegistersNothing) {
    start(Delivery::AtOnce);
    // Lets the first run's registration go through before it is turned off again.
    pushRequest();
    gcm().unregister();
    deliverReports();
    ASSERT_EQ(stateBytes(), stored("0|"));
    runtime.reset();

    start(Delivery::AtOnce);
    EXPECT_EQ(gcm().getActive(), "0");
    // With the flag stored as 0, init does not ask for an id, even though this extension would
    // give one at once.
    EXPECT_EQ(gcm().registrationId(), "");
    EXPECT_EQ(Main::runtime().http().inFlight(), 0u);
    // An unregistered report without an id sends nothing and changes nothing.
    last->dispatchStatus(DesktopPushExtension::UNREGISTERED, "");
    deliverReports();
    EXPECT_EQ(Main::runtime().http().inFlight(), 0u);
    EXPECT_EQ(stateBytes(), stored("0|"));
    // Turned on again from the settings.
    gcm().registerDevice();
    EXPECT_EQ(gcm().getActive(), "1");
    EXPECT_NE(pushRequest().find("&active=Y"), std::string::npos);
}

TEST_F(GCMMgrTest, ARegistrationWithoutAnIdStillTurnsNotificationsOn) {
    start(Delivery::AtOnce, "");  // the push service refuses an empty sender id
    EXPECT_EQ(gcm().getActive(), "1");
    EXPECT_EQ(gcm().registrationId(), "");
    // Wanting notifications and having an id are separate: the flag is on and stored, but with no
    // id there is nothing to send.
    EXPECT_EQ(stateBytes(), stored("1|"));
    deliverReports();  // the error report changes nothing
    EXPECT_EQ(gcm().getActive(), "1");
    EXPECT_EQ(Main::runtime().http().inFlight(), 0u);
}

TEST_F(GCMMgrTest, PayloadsOfTheLaunchAndOfLaterNotifications) {
    folder = test::tempDir("gcm");
    std::filesystem::create_directories(folder);
    // The launch payload has to lie in the folder before start, since init takes it in and removes
    // the file.
    std::ofstream(folder / DesktopPushExtension::LAUNCH_FILE) << "{\"event\":\"gold\"}";
    start(Delivery::AtOnce);
    EXPECT_EQ(gcm().payload(), "{\"event\":\"gold\"}");
    // A launch payload is not marked as waiting; one that arrives during the run is, until
    // activated is called.
    EXPECT_FALSE(gcm().payloadWaiting());
    EXPECT_FALSE(std::filesystem::exists(folder / DesktopPushExtension::LAUNCH_FILE));

    last->dispatchStatus(DesktopPushExtension::MESSAGE, "strawberries are full");
    deliverReports();
    EXPECT_EQ(gcm().payload(), "strawberries are full");
    EXPECT_TRUE(gcm().payloadWaiting());
    gcm().activated();
    EXPECT_FALSE(gcm().payloadWaiting());
}

TEST(GCMMgrAddressTest, KeysKeepTheirOrderAndValuesStayOneValue) {
    EXPECT_EQ(GCMMgr::pushAddress("http://p", "id-1", "ko", true),
              "http://p/and_gcm/inputUser.php?app=Tolka&regId=id-1&LANG=ko&active=Y");
    // Unescaped, the "&" would add a second active key and the "#" would cut off the rest of the
    // query. Escaped as %26, %3D and %23 they stay part of the id.
    EXPECT_EQ(GCMMgr::pushAddress("http://p", "a&active=Y#x", "en", false),
              "http://p/and_gcm/inputUser.php?app=Tolka&regId=a%26active%3DY%23x&LANG=en&active=N");
    EXPECT_EQ(GCMMgr::stateFile(), "com.zad.Tolka.dataGCM");
}

}  // namespace
}  // namespace tolka
