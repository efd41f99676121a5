/*
 * Drives the signed callback and the offer page through a test server, on SQLite and on
 * PostgreSQL. SetUp creates an account and keeps its customer number; the helpers sign and post
 * callbacks for it and read its balance and ledger straight from the store. Each test notes the
 * balance first, sends its requests, then compares both the balance and the ledger sum with one
 * expected total, so a credit without its row fails as surely as a missing credit.
 */
#include "server/routes/OfferwallRoutes.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>

#include "server/util/CustomerNumber.h"
#include "tests/server/support/ServerHarness.h"
#include "tests/server/support/StoreParam.h"

namespace tolka::server::test {
namespace {

constexpr const char* kAction = "/android/Tolka/item_action_v1.1.php";
// One test searches the server's log for this text, so it must be something that would not turn up
// there by chance.
constexpr const char* kSecret = "shared-offer-secret";

using Fields = std::vector<std::pair<std::string, std::string>>;

// Only the values are encoded, so names must be plain already. The order is kept: {"ruby","7"},
// {"sig","ab"} becomes ruby=7&sig=ab.
std::string formBody(const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields)
        body += (body.empty() ? "" : "&") + name + "=" + ServerHarness::formEncode(value);
    return body;
}

class OfferwallRoutesTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no test meets a null server.
        if (GetParam() == "postgresql" && !TestStore::pgUnavailable().empty())
            GTEST_SKIP() << "PostgreSQL unavailable: " << TestStore::pgUnavailable();
        // maxRuby is 100 so that the refused case of 101 rubies lies just past it.
        server = std::make_unique<ServerHarness>(
            GetParam(), nlohmann::json{{"offerwall", {{"secret", kSecret}, {"maxRuby", 100}}}});
        // An empty ucode asks for a new account; the reply brings the number and the token that
        // the init request below has to send back.
        auto login = server->post(kAction, {{"info", {{"flag", "ustate"}, {"ucode", ""}}},
                                            {"value", {{"id", "offer-device"}, {"nick", "o"}}}});
        custno = login["info"]["ucode"];
        // The new account's start values, ledgered like every later change.
        server->post(kAction, {{"info", {{"flag", "init"}, {"ucode", custno},
                                         {"token", login["info"]["token"]}}},
                               {"value", nlohmann::json::object()}});
    }
    RawResponse post(const std::string& path, const Fields& fields) {
        return server->send(
            postRequest(path, "application/x-www-form-urlencoded", formBody(fields)));
    }
    // A callback as an offerwall sends it, signed with secret ("" for none).
    RawResponse callback(const std::string& txid, const std::string& ruby,
                         const std::string& secret = kSecret, std::string who = "") {
        // A member cannot be a default argument, so an empty who stands for the fixture's own
        // account.
        OfferCallback call{"tnk", txid, who.empty() ? custno : who, "survey", ruby, ""};
        if (!secret.empty()) call.sign(secret);
        Fields fields{{"service", call.service}, {"txid", call.transactionId},
                      {"custno", call.custno},   {"offer", call.offer},
                      {"ruby", call.ruby}};
        // With no secret the sig field is left out altogether, not sent empty.
        if (!secret.empty()) fields.emplace_back("sig", call.signature);
        return post(OfferwallRoutes::kCallbackPath, fields);
    }
    // Parsing runs with exceptions off: a body that is not JSON gives an empty code, which then
    // shows up as a plain mismatch in the caller.
    static std::string codeOf(const RawResponse& response) {
        auto reply = nlohmann::json::parse(response.body, nullptr, false);
        return reply.is_discarded() ? "" : reply["info"].value("errcode", "");
    }
    // The account's rubies, and the sum of its ruby ledger rows: always the same.
    std::pair<int64_t, int64_t> rubiesAndLedger() {
        int64_t ruby = 0, ledgered = 0;
        server->store().read([&](StoreTx& tx) {
            const int64_t id = *CustomerNumber::parse(custno);
            ruby = tx.lockAccount(id)->ruby;
            // The sum can match the balance only because the start rubies have a ledger row too;
            // rows in other currencies are passed over.
            for (const LedgerEntry& row : tx.ledger(id, 1000))
                if (row.currency == Currency::Ruby) ledgered += row.change;
        });
        return {ruby, ledgered};
    }
    int64_t startRubies() {
        auto [ruby, ledgered] = rubiesAndLedger();
        EXPECT_EQ(ruby, ledgered);
        // With nothing in the account, an empty ledger would agree with it and the comparison
        // would prove little.
        EXPECT_GT(ruby, 0);
        return ruby;
    }
    void expectRubies(int64_t expected) {
        EXPECT_EQ(rubiesAndLedger(), std::make_pair(expected, expected));
    }

    std::unique_ptr<ServerHarness> server;
    // Kept as text, the way requests carry it; CustomerNumber::parse turns it into the id the
    // store uses.
    std::string custno;
};

TEST_P(OfferwallRoutesTest, ASignedCallbackCreditsOnceWithALedgerRow) {
    const int64_t before = startRubies();
    auto first = callback("tx-1", "7");
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(codeOf(first), "TRUE");
    EXPECT_EQ(nlohmann::json::parse(first.body)["result"]["ruby"], before + 7);

    // The same fields and secret give a valid signature again, so it is the used transaction id
    // that brings the 409.
    auto replay = callback("tx-1", "7");
    EXPECT_EQ(replay.status, 409);
    EXPECT_EQ(codeOf(replay), "E_DUPLICATE");

    expectRubies(before + 7);
    server->store().read([&](StoreTx& tx) {
        // Asking for one row must give the credit, although init wrote rows before it: the newest
        // comes first.
        const LedgerEntry row = tx.ledger(*CustomerNumber::parse(custno), 1).front();
        EXPECT_EQ(row.reason, "offer:tnk");
        EXPECT_EQ(row.request, "tx-1");
        EXPECT_EQ(row.change, 7);
    });
    // Neither the secret nor a signature reaches the log.
    EXPECT_EQ(server->log().find(kSecret), std::string::npos);
}

TEST_P(OfferwallRoutesTest, RefusedCallbacksCreditNothingAndSayWhy) {
    const int64_t before = startRubies();
    struct Case {
        std::string what;
        // A function, so that a request is sent when the loop reaches its case and not while the
        // table is built.
        std::function<RawResponse()> send;
        int status;
        std::string code;
    };
    // Only the first three cases have a signature problem as their answer. The callbacks for an
    // unknown player, 0 rubies and 101 rubies are signed correctly, so other checks must refuse
    // them.
    const std::vector<Case> cases{
        {"unsigned", [&] { return callback("tx-a", "7", ""); }, 403, "E_AUTH"},
        {"another secret", [&] { return callback("tx-b", "7", "guessed"); }, 403, "E_AUTH"},
        {"amount raised after signing",
         [&] {
             // Signed for 7 rubies but posted with 70: the signature is real, yet belongs to
             // another message.
             OfferCallback call{"tnk", "tx-c", custno, "survey", "7", ""};
             call.sign(kSecret);
             return post(OfferwallRoutes::kCallbackPath,
                         {{"service", "tnk"}, {"txid", "tx-c"}, {"custno", custno},
                          {"offer", "survey"}, {"ruby", "70"}, {"sig", call.signature}});
         },
         403, "E_AUTH"},
        {"no such player", [&] { return callback("tx-d", "7", kSecret, "999999998"); }, 404,
         "E_NOTFOUND"},
        {"nothing to credit", [&] { return callback("tx-e", "0"); }, 400, "E_PARAM"},
        {"more than one offer pays", [&] { return callback("tx-f", "101"); }, 400, "E_PARAM"},
        {"unknown offerwall",
         [&] {
             // The signature is wrong here as well, but the expected code is E_PARAM: the
             // offerwall's name is judged before the signature.
             return post(OfferwallRoutes::kCallbackPath,
                         {{"service", "other"}, {"txid", "tx-g"}, {"custno", custno},
                          {"offer", "survey"}, {"ruby", "7"}, {"sig", "00"}});
         },
         400, "E_PARAM"},
    };
    for (const Case& c : cases) {
        auto response = c.send();
        EXPECT_EQ(response.status, c.status) << c.what;
        EXPECT_EQ(codeOf(response), c.code) << c.what;
    }
    // One look after all the cases is enough, as a credit from any of them would move the total.
    expectRubies(before);
    // A refused transaction id is still free for the real callback.
    EXPECT_EQ(codeOf(callback("tx-a", "7")), "TRUE");
}

TEST_P(OfferwallRoutesTest, ACallbackSentManyTimesAtOnceCreditsOnce) {
    const int64_t before = startRubies();
    std::vector<std::thread> senders;
    // Sized before the threads start, so each writes its own element without a lock and the vector
    // never moves under them.
    std::vector<std::string> codes(8);
    for (std::size_t i = 0; i < codes.size(); ++i)
        senders.emplace_back([&, i] { codes[i] = codeOf(callback("tx-same", "9")); });
    for (std::thread& sender : senders) sender.join();
    // One success and seven duplicates account for all eight, leaving no room for a server error
    // among the losers.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "TRUE"), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "E_DUPLICATE"), 7);
    expectRubies(before + 9);
}

TEST_P(OfferwallRoutesTest, TheOfferPageListsOffersAndCompletesEachOnce) {
    const int64_t before = startRubies();
    auto page = server->send(getRequest("/offerwall?service=adsync&custno=" + custno + "&LANG=en"));
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("Answer a short survey"), std::string::npos);
    // The field and the action found here are what the posts further down send, so the page and
    // its handler are held to the same names.
    EXPECT_NE(page.body.find("name=\"offer\" value=\"survey\""), std::string::npos);
    EXPECT_NE(page.body.find("action=\"/offerwall/complete\""), std::string::npos);
    auto korean = server->send(getRequest("/offerwall?service=tnk&custno=" + custno + "&LANG=ko"));
    EXPECT_NE(korean.body.find("짧은 설문에 답하기"), std::string::npos);
    // A number that is too short, an unknown offerwall, and a number that decodes to a script tag,
    // which would show in the body if the page echoed it unescaped.
    for (const std::string& bad : std::vector<std::string>{
             "/offerwall?service=adsync&custno=12", "/offerwall?service=x&custno=" + custno,
          "/offerwall?service=tnk&custno=%3Cscript%3E"}) {
        auto refused = server->send(getRequest(bad));
        EXPECT_EQ(refused.status, 404) << bad;
        EXPECT_EQ(refused.body.find("<script>"), std::string::npos) << bad;
    }

    const Fields survey{{"service", "adsync"}, {"custno", custno}, {"offer", "survey"},
                        {"LANG", "en"}};
    auto done = post("/offerwall/complete", survey);
    EXPECT_EQ(done.status, 200);
    EXPECT_NE(done.body.find("3 rubies are yours"), std::string::npos);
    EXPECT_EQ(post("/offerwall/complete", survey).status, 409);
    // The same offer on the other offerwall is another transaction.
    auto other = survey;
    // Index 0 is the service pair, so service must stay first in survey.
    other[0].second = "tnk";
    EXPECT_EQ(post("/offerwall/complete", other).status, 200);
    EXPECT_EQ(post("/offerwall/complete", {{"service", "tnk"}, {"custno", custno},
                                           {"offer", "nonsense"}})
                  .status,
              404);
    // Three rubies from each offerwall; the repeat and the unknown offer add nothing.
    expectRubies(before + 6);
}

// The parameter also ends the test's name, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Stores, OfferwallRoutesTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tolka::server::test
