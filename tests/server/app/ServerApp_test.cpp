/*
 * Drives the whole server over HTTP, once for each storage backend, and checks both the answers
 * and what reaches the store, the log and the data folder. Each test starts a fresh harness in
 * SetUp; most then log a player in and use the returned customer number and token for later calls.
 * Refusals are expected as JSON with an error code, often under HTTP status 200, so tests look at
 * the code in the body as well as the status. Some tests read the store directly, since an answer
 * alone can't show that nothing was written.
 */
#include "server/app/ServerApp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "server/util/CustomerNumber.h"
#include "tests/server/support/ConcurrentPlay.h"
#include "tests/server/support/ServerHarness.h"
#include "tests/server/support/StoreParam.h"

namespace tolka::server::test {
namespace {

constexpr const char* kAction = "/android/Tolka/item_action_v1.1.php";

class ServerAppTest : public ::testing::TestWithParam<std::string> {
  protected:
    // A skip here returns before the harness is made; GoogleTest then leaves out the test body, so
    // no test sees a null server.
    void SetUp() override {
        if (GetParam() == "postgresql" && !TestStore::pgUnavailable().empty())
            GTEST_SKIP() << "PostgreSQL unavailable: " << TestStore::pgUnavailable();
        server = std::make_unique<ServerHarness>(GetParam());
    }
    // A new player over HTTP: its customer number and token.
    std::pair<std::string, std::string> login(const std::string& device) {
        // The empty ucode stands for a player without a number yet; the reply carries the new
        // number and the token that later calls must send.
        auto reply = server->post(kAction, {{"info", {{"flag", "ustate"}, {"ucode", ""}}},
                                            {"value", {{"id", device}, {"nick", "http"}}}});
        return {reply["info"]["ucode"], reply["info"]["token"]};
    }
    // Wraps a flag and its value in the envelope that login also uses, with the number and token
    // added. The value defaults to an empty object, not to null.
    nlohmann::json call(const std::pair<std::string, std::string>& who, const std::string& flag,
                        const nlohmann::json& value = nlohmann::json::object()) {
        return server->post(
            kAction, {{"info", {{"flag", flag}, {"ucode", who.first}, {"token", who.second}}},
                      {"value", value}});
    }
    // Sends the number and token as ordinary form fields and the picture as the file field simg.
    // Callers pass wrong numbers, tokens or bytes on purpose, so nothing is checked here.
    RawResponse upload(const std::string& custno, const std::string& token,
                       const std::string& jpeg) {
        std::string body =
            ServerHarness::multipart("XyZ", {{"custno", custno}, {"token", token}}, "simg", jpeg);
        return server->send(postRequest("/android/Tolka/img_upload.php?nocashe=0.42",
                                        "multipart/form-data; boundary=XyZ", body));
    }
    std::unique_ptr<ServerHarness> server;
};

TEST_P(ServerAppTest, ServesHealthActionsAndTheVersionCheck) {
    EXPECT_EQ(server->send(getRequest("/health")).status, 200);
    auto who = login("device-1");
    EXPECT_EQ(who.first.size(), 9u);
    auto load = call(who, "load");
    EXPECT_EQ(load["info"]["errcode"], "TRUE");
    EXPECT_EQ(load["result"]["gold"], 3000);
    auto version = server->post(
        "/minigame/game_action6.php",
        {{"info", {{"flag", "verchk"}, {"pub", "ZAD"}, {"gid", "M0084"}}}, {"value", {}}});
    EXPECT_EQ(version["result"]["version"], "1.0");
    // The log names the action but never the token or the envelope.
    std::string log = server->log();
    // Finding the flag first proves that the request was logged at all; without it the two absence
    // checks below would also pass on an empty log.
    EXPECT_NE(log.find("flag=load"), std::string::npos);
    EXPECT_EQ(log.find(who.second), std::string::npos);
    EXPECT_EQ(log.find("myObject"), std::string::npos);
}

TEST_P(ServerAppTest, BadRequestsGetJsonRefusals) {
    // Parsing throws on a body that is not JSON, so a plain-text refusal fails the test even
    // before its code is compared.
    auto codeOf = [](const RawResponse& response) {
        return nlohmann::json::parse(response.body)["info"]["errcode"].get<std::string>();
    };
    EXPECT_EQ(codeOf(server->send(
                  postRequest(kAction, "application/json", R"({"info":{"flag":"load"}})"))),
              "E_FORMAT");
    EXPECT_EQ(
        codeOf(server->send(postRequest(kAction, "application/x-www-form-urlencoded", "other=1"))),
        "E_FORMAT");
    // %7B decodes to an opening brace, so the form itself is well formed and its value, {nope, is
    // what fails to parse as JSON.
    EXPECT_EQ(codeOf(server->send(
                  postRequest(kAction, "application/x-www-form-urlencoded", "myObject=%7Bnope"))),
              "E_FORMAT");
    // 9 bytes of name and sign plus 400 x 1024 letters make a body of 409609 bytes.
    std::string huge = "myObject=" + std::string(400 * 1024, 'a');
    EXPECT_EQ(codeOf(server->send(postRequest(kAction, "application/x-www-form-urlencoded", huge))),
              "E_TOOLARGE");
    // Refusals of the HTTP layer read like the others. These once answered plain text, or not
    // at all.
    std::string many = "/minigame/house_icon_log.php?gid=M0042&c_type=icon";
    // Together with gid and c_type this makes 1002 query parameters.
    for (int i = 0; i < 1000; ++i) many += "&p" + std::to_string(i) + "=1";
    struct Case {
        std::string request;
        int status;
    };
    // The first two bodies are broken forms that still get status 200 with an error code. The
    // other two, with contradicting lengths and with too many parameters, get an HTTP error
    // status, yet their bodies must hold the same JSON code.
    for (const auto& c : std::vector<Case>{
             {postRequest(kAction, "application/x-www-form-urlencoded", "myObject"), 200},
             {postRequest(kAction, "application/x-www-form-urlencoded", "%zz"), 200},
             {"POST /android/Tolka/item_action_v1.1.php HTTP/1.1\r\nHost: x\r\n"
              "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 4\r\n"
              "Content-Length: 9\r\n\r\nmyObject=",
              400},
             {getRequest(many), 414},
         }) {
        auto response = server->send(c.request);
        EXPECT_EQ(response.status, c.status) << c.request.substr(0, 60);
        EXPECT_EQ(codeOf(response), "E_FORMAT") << c.request.substr(0, 60);
    }
    // The request with too many parameters named a valid click for M0042; a count of 0 shows that
    // it was turned away before anything was stored.
    server->store().read([](StoreTx& tx) { EXPECT_EQ(tx.clickCount("M0042"), 0); });
    EXPECT_EQ(server->send(getRequest("/no/such/page")).status, 404);
    EXPECT_EQ(server->send(getRequest("/health")).status, 200);
}

TEST_P(ServerAppTest, ProfilePicturesAreCheckedStoredAndServed) {
    auto who = login("device-1");
    auto jpeg = makeJpeg(60, 60);
    auto reply = nlohmann::json::parse(upload(who.first, who.second, jpeg).body);
    EXPECT_EQ(reply["info"]["errcode"], "TRUE");
    // The address is derived from the customer number alone; the upload reply is not needed to
    // find the picture.
    std::string address = CustomerNumber::picturePath(who.first);
    auto picture = server->send(getRequest(address));
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.headers["content-type"], "image/jpeg");
    EXPECT_EQ(picture.body, jpeg);

    auto codeOf = [](const RawResponse& r) {
        return nlohmann::json::parse(r.body)["info"]["errcode"];
    };
    // One pixel more in width than the accepted 60 x 60 is enough for a refusal.
    EXPECT_EQ(codeOf(upload(who.first, who.second, makeJpeg(61, 60))), "E_PARAM");
    EXPECT_EQ(codeOf(upload(who.first, who.second, "GIF89a not a jpeg")), "E_PARAM");
    // Half a file still begins like a JPEG, so looking at the first bytes would not be enough to
    // refuse it.
    EXPECT_EQ(codeOf(upload(who.first, who.second, jpeg.substr(0, jpeg.size() / 2))), "E_PARAM");
    // The picture at the front is the one accepted above; the added 40960 zero bytes make the size
    // the reason for the refusal.
    std::string oversized = jpeg + std::string(40 * 1024, '\0');  // above the 32 KiB limit
    EXPECT_EQ(codeOf(upload(who.first, who.second, oversized)), "E_PARAM");
    EXPECT_EQ(codeOf(upload(who.first, "wrong", jpeg)), "E_AUTH");
    EXPECT_EQ(codeOf(upload("../../etc/x", who.second, jpeg)), "E_AUTH");
    EXPECT_EQ(server->send(getRequest(address)).body, jpeg);  // the refused uploads changed nothing

    // Only the number's own folder, only well-formed numbers.
    EXPECT_EQ(
        server
            ->send(getRequest("/fileupload/android/Tolka/profile/9/" + who.first + ".profile_img"))
            .status,
        404);
    // %2F decodes to a slash, so the name would read ../../tolka.db and point out of the profile
    // folder if it were used as a path.
    EXPECT_EQ(
        server->send(getRequest("/fileupload/android/Tolka/profile/0/..%2F..%2Ftolka.db")).status,
        404);
    EXPECT_EQ(server->send(getRequest("/fileupload/android/Tolka/profile/2/000000002.profile_img"))
                  .status,
              404);
}

TEST_P(ServerAppTest, PushRegistrationsAndClicksAreStored) {
    auto push =
        server->send(getRequest("/and_gcm/inputUser.php?app=Tolka&regId=abc-123&LANG=ko&active=Y"));
    EXPECT_EQ(nlohmann::json::parse(push.body)["info"]["errcode"], "TRUE");
    // The same app and regId as before: the second call replaces language and state, which is why
    // the store must hold en and inactive below.
    server->send(getRequest("/and_gcm/inputUser.php?app=Tolka&regId=abc-123&LANG=en&active=N"));
    auto bad =
        server->send(getRequest("/and_gcm/inputUser.php?app=Tolka&regId=abc&LANG=fr&active=Y"));
    EXPECT_EQ(nlohmann::json::parse(bad.body)["info"]["errcode"], "E_PARAM");
    server->send(getRequest("/minigame/house_icon_log.php?gid=M0042&c_type=banner&ran=0.5"));
    // An unknown c_type is not counted, so the two requests leave a click count of 1.
    server->send(getRequest("/minigame/house_icon_log.php?gid=M0042&c_type=nonsense&ran=0.5"));
    server->store().read([](StoreTx& tx) {
        auto registration = tx.pushRegistration("Tolka", "abc-123");
        // A failed ASSERT leaves just this lambda, which is enough to keep the lines below from
        // reading an empty registration.
        ASSERT_TRUE(registration);
        EXPECT_FALSE(registration->active);
        EXPECT_EQ(registration->lang, "en");
        EXPECT_FALSE(tx.pushRegistration("Tolka", "abc"));
        EXPECT_EQ(tx.clickCount("M0042"), 1);
    });
    // The registration id is not written to the log.
    EXPECT_EQ(server->log().find("abc-123"), std::string::npos);
}

// Both need no login: 200 MB of registrations and clicks came from one client in 9 s.
TEST_P(ServerAppTest, PushRegistryAndClickLogAreBoundedAndPaced) {
    // A second server with small limits, so that three requests fill a budget. The list of trusted
    // addresses is emptied because the test's own local address would otherwise be a candidate for
    // exemption.
    ServerHarness limited(GetParam(), {{"limits",
                                        {{"trustedAddresses", nlohmann::json::array()},
                                         {"pushPerMinutePerAddress", 3},
                                         {"clicksPerMinutePerAddress", 3},
                                         {"pushIdBytes", 16},
                                         {"clickLogRows", 2}}}});
    auto codeOf = [&](const std::string& target) {
        return nlohmann::json::parse(limited.send(getRequest(target)).body)["info"]["errcode"];
    };
    const std::string push = "/and_gcm/inputUser.php?LANG=ko&active=Y&app=";
    EXPECT_EQ(codeOf(push + "Other&regId=r1"), "E_PARAM");  // another game's registrations
    // 17 characters against a pushIdBytes of 16.
    EXPECT_EQ(codeOf(push + "Tolka&regId=" + std::string(17, 'r')), "E_PARAM");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(codeOf(push + "Tolka&regId=r" + std::to_string(i)), "TRUE");
    // The two refused registrations above did not use up the budget: r0 to r2 were the accepted
    // three, and r3 is the first over it.
    EXPECT_EQ(codeOf(push + "Tolka&regId=r3"), "E_LIMIT");
    const std::string click = "/minigame/house_icon_log.php?gid=M0042&c_type=icon&ran=0.";
    // Clicks are still accepted although the push budget is spent, so the two are counted apart.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(codeOf(click + std::to_string(i)), "TRUE");
    EXPECT_EQ(codeOf(click + "9"), "E_LIMIT");
    limited.store().read([](StoreTx& tx) {
        // Requests refused for pace or for the wrong app must leave no row, while r2, the last
        // within the budget, must be there.
        EXPECT_TRUE(tx.pushRegistration("Tolka", "r2"));
        EXPECT_FALSE(tx.pushRegistration("Tolka", "r3"));
        EXPECT_FALSE(tx.pushRegistration("Other", "r1"));
        EXPECT_EQ(tx.clickCount("M0042"), 2);  // the newest two
    });
}

// These answered HTTP 500 in plain text, and nothing said why.
TEST_P(ServerAppTest, StorageFailuresAnswerJsonAndAreLogged) {
    auto who = login("device-1");
    // Puts a plain file where the player's picture folder belongs, so that storing the upload
    // fails in the file system and not in the picture check.
    std::filesystem::path folder =
        server->dataDir() / "profile" / std::to_string(CustomerNumber::folder(who.first));
    std::filesystem::create_directories(folder.parent_path());
    std::ofstream(folder) << "a file where the folder should be";
    // Uses a connection of its own to drop the tables under the running server; its next
    // statements on them then fail.
    auto connection = server->testStore().connect();
    connection->script("DROP TABLE push_registrations");
    connection->script("DROP TABLE clicks");
    struct Case {
        // Also the expected start of the log message: "click log" must appear on stderr as "click
        // log failed".
        std::string what;
        std::function<RawResponse()> send;
    };
    for (const auto& c : std::vector<Case>{
             {"push registry",
              [&] {
                  return server->send(
                      getRequest("/and_gcm/inputUser.php?app=Tolka&regId=abc&LANG=ko&active=Y"));
              }},
             {"click log",
              [&] {
                  return server->send(
                      getRequest("/minigame/house_icon_log.php?gid=M1&c_type=icon&ran=0.1"));
              }},
             {"picture upload", [&] { return upload(who.first, who.second, makeJpeg(60, 60)); }},
         }) {
        // Capturing starts anew for each case, so an earlier message can't satisfy a later case.
        // It must end before the checks, which print to the console themselves when they fail.
        testing::internal::CaptureStderr();
        auto response = c.send();
        std::string errors = testing::internal::GetCapturedStderr();
        // A storage failure is reported inside the envelope, not by the HTTP status.
        EXPECT_EQ(response.status, 200) << c.what;
        EXPECT_EQ(nlohmann::json::parse(response.body)["info"]["errcode"], "E_SERVER") << c.what;
        EXPECT_NE(errors.find(c.what + " failed"), std::string::npos) << c.what << ": " << errors;
    }
}

TEST_P(ServerAppTest, FiftyHttpClientsOnOneAccountEndWithTheExpectedBalances) {
    auto who = login("device-1");
    // Opens a new connection for every envelope, so calls made at the same time do not share a
    // client. The 30000 ms time-out leaves room for requests that queue behind others on the same
    // account.
    auto send = [this](const nlohmann::json& envelope) {
        RawHttpClient client(server->port(), 30000);
        return server->post(kAction, envelope, &client);
    };
    ConcurrentPlay play(who.first, who.second, send);
    int64_t id = *CustomerNumber::parse(who.first);
    // The order matters: prepare sets up the account, run plays and returns its tally, and check
    // compares the store with that tally.
    play.prepare(server->store(), id);
    auto tally = play.run(50);
    play.check(server->store(), id, tally);
}

// The lambda uses the backend's name as the test suffix, so a failure reads /sqlite or /postgresql
// instead of a number.
INSTANTIATE_TEST_SUITE_P(Stores, ServerAppTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tolka::server::test
