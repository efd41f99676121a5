/*
 * Gives each test its own server folder, points the client singleton at that server and walks the
 * game through its first screens. Replies arrive on the test's own thread: until() polls the
 * runtime between checks, idle() waits through it for the client, and the screen steps build on
 * idle(). firstLogin() chains the steps in the order the game needs them. Device id and connection
 * live outside the fixture, so TearDown clears them for the next test.
 */
#include "tests/game/support/ServerFixture.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "game/Main.h"
#include "game/extensions/ContactMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/platform/DesktopContactExtension.h"
#include "game/screens/Intro.h"
#include "game/ui/PopMsg.h"
#include "runtime/display/Button.h"
#include "runtime/display/MovieClip.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/native/ExtensionRegistry.h"
#include "runtime/ui/TextInput.h"
#include "tests/game/support/TempDir.h"

namespace tolka::test {

void ServerFixture::SetUp() {
    GameFixture::SetUp();
    server = std::make_unique<LocalServer>(TOLKA_SERVER_BIN, tempDir("server"));
    ConnectMgr::getInstance().setHosts(server->url(), server->url());
    setDevice("test-device");
}

void ServerFixture::TearDown() {
    Main::DEVICE_ID.clear();
    ConnectMgr::getInstance().reset();
    // Copied while the server object still exists; the folder is removed only once that object is
    // gone.
    const auto folder = server->folder();
    server.reset();
    std::filesystem::remove_all(folder);
    GameFixture::TearDown();
}

bool ServerFixture::until(const std::function<bool()>& done) {
    // Measured in real time, because game time does not advance in this loop. A condition that
    // already holds returns true without a poll.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Main::runtime().poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool ServerFixture::idle() {
    return until([] { return !ConnectMgr::getInstance().busy(); });
}

void ServerFixture::setDevice(const std::string& deviceId,
                              const std::vector<std::string>& contactLines) {
    Main::DEVICE_ID = deviceId;
    std::filesystem::create_directories(_dataDir);
    // Opening the file truncates it, so the contacts of an earlier call are replaced, and an empty
    // list leaves an empty file.
    std::ofstream contacts(_dataDir / DesktopContactExtension::CONTACTS_FILE);
    for (const std::string& line : contactLines) contacts << line << "\n";
    // A phone of its own: the extension of the previous one goes, with the context made on it.
    runtime().extensions().remove(ContactMgr::EXTENSION_ID);
    // The result is not used. The call has to stay between the removal and the install, while no
    // extension is registered under that id.
    ContactMgr::getInstance().hasContext();
    DesktopContactExtension::install(
        runtime().extensions(), _dataDir, [] { return 800; },
        [](const std::string&, const std::string&, const std::string&) {});
}

void ServerFixture::checkVersion() {
    game().makeScreen();
    advance(1);
    ASSERT_TRUE(idle());
}

void ServerFixture::agreeAndStart() {
    Intro& intro = *game().intro();
    ASSERT_TRUE(intro.startBtn()->visible());
    ASSERT_FALSE(PopMsg::getInstance().visible());
    if (intro.termsChecked()) {
        intro.startBtn()->dispatchEventWith(rt::Event::TRIGGERED);
        return;
    }
    // The touch is dispatched straight to the check box, without the stage's hit test.
    rt::Touch touch;
    touch.phase = rt::TouchPhase::Began;
    touch.target = intro.checkBox();
    rt::TouchEvent event(rt::TouchEvent::TOUCH, {touch});
    intro.checkBox()->dispatchEvent(event);
    intro.startBtn()->dispatchEventWith(rt::Event::TRIGGERED);
}

void ServerFixture::firstLogin(const std::string& nick) {
    checkVersion();
    agreeAndStart();
    PopMsg& msg = PopMsg::getInstance();
    // Checked without waiting, so the box has to open during the start press itself.
    ASSERT_EQ(msg.type(), "new_nick");
    msg.inputReal()->setValue(nick);
    msg.pressOk();
    ASSERT_TRUE(idle());
}

std::vector<std::string> ServerFixture::loggedFlags() const {
    std::vector<std::string> flags;
    std::istringstream log(server->log());
    for (std::string line; std::getline(log, line);) {
        const auto at = line.find("flag=");
        if (at == std::string::npos) continue;
        // In "x flag=usedchar ok" the key is at 2 and the next space at 15, so 15 - 2 - 5 = 8
        // characters are taken. Without a following space the count is huge and substr stops at
        // the line's end.
        flags.push_back(line.substr(at + 5, line.find(' ', at) - at - 5));
    }
    return flags;
}

}  // namespace tolka::test
