/*
 * Runs real requests from HttpLoader against a server in the same process and checks results,
 * errors, cancellation and the bytes sent. A loader starts a request on the shared client, and its
 * callbacks run only while the client is polled, so tests start a request, pump the client until
 * it is idle and then look at what the callbacks stored. The server keeps a record of received
 * requests, which gives the other side of the exchange.
 */
#include "runtime/net/HttpLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/runtime/net/LoopbackServer.h"

namespace rt {
namespace {

using namespace std::chrono_literals;

class HttpLoaderTest : public ::testing::Test {
  protected:
    // Polls the client like the frame loop does until nothing is in flight (or 5 s passed).
    void pumpUntilIdle() {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (client.inFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
            client.poll();
            std::this_thread::sleep_for(1ms);
        }
        // A failed ASSERT leaves only this helper, not the calling test, so the test goes on to
        // its own checks after a timeout.
        ASSERT_EQ(client.inFlight(), 0u);
    }

    // Declared before the client, so it is destroyed after it and outlives the client's
    // connections.
    test::LoopbackServer server;
    HttpClient client;
};

TEST_F(HttpLoaderTest, FormPostDeliversStatusAndBodyAndEncodesFields) {
    HttpLoader loader(client);
    long status = 0;
    std::string body;
    loader.onComplete([&](long code, const std::string& text) {
        status = code;
        body = text;
    });
    loader.postForm(server.url("/android/action.php?ran=0.25"),
                    {{"myObject", R"({"info":{"flag":"load"},"v":"a b&c=d+é"})"}});
    // The loader counts as busy from the moment of the call, before the first poll.
    EXPECT_TRUE(loader.busy());
    pumpUntilIdle();

    EXPECT_EQ(status, 200);
    EXPECT_EQ(body, "ok:/android/action.php?ran=0.25");
    EXPECT_FALSE(loader.busy());
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_NE(requests[0].headers.find("Content-Type: application/x-www-form-urlencoded"),
              std::string::npos);
    // Spaces are sent as %20 and not as a plus sign, a real plus becomes %2B, and the é goes out
    // as its two UTF-8 bytes. The literal is split in the middle of %2B only to fit the line.
    EXPECT_EQ(requests[0].body,
              "myObject=%7B%22info%22%3A%7B%22flag%22%3A%22load%22%7D%2C%22v%22%3A%22a%20b%26c%3Dd%"
              "2B%C3%A9%22%7D");
}

TEST_F(HttpLoaderTest, ErrorStatusIsAnAnswerWithItsCode) {
    HttpLoader loader(client);
    long status = 0;
    std::string body;
    bool ioError = false;
    loader.onComplete([&](long code, const std::string& text) {
        status = code;
        body = text;
    });
    loader.onIoError([&](const std::string&) { ioError = true; });
    loader.get(server.url("/missing/picture.png"));
    pumpUntilIdle();
    // A 404 is still a complete HTTP answer, so it comes through onComplete with its body;
    // onIoError is for requests that got no answer.
    EXPECT_EQ(status, 404);
    EXPECT_EQ(body, "no:/missing/picture.png");
    EXPECT_FALSE(ioError);
}

TEST_F(HttpLoaderTest, ConnectionRefusedIsAnIoError) {
    HttpLoader loader(client);
    bool completed = false;
    std::string error;
    loader.onComplete([&](long, const std::string&) { completed = true; });
    loader.onIoError([&](const std::string& message) { error = message; });
    loader.get("http://127.0.0.1:" + std::to_string(test::LoopbackServer::closedPort()) + "/");
    pumpUntilIdle();
    EXPECT_FALSE(completed);
    EXPECT_FALSE(error.empty());
}

TEST_F(HttpLoaderTest, TransferTimeOutIsAnIoError) {
    HttpLoader loader(client);
    bool completed = false;
    std::string error;
    loader.onComplete([&](long, const std::string&) { completed = true; });
    loader.onIoError([&](const std::string& message) { error = message; });
    // Well below the 300 ms the server waits on "/slow" paths, so the time limit is reached first.
    loader.setTimeoutMs(100);
    loader.get(server.url("/slow/late"));
    pumpUntilIdle();
    EXPECT_FALSE(completed);
    EXPECT_FALSE(error.empty());
}

TEST_F(HttpLoaderTest, NewRequestCancelsThePreviousOne) {
    HttpLoader loader(client);
    std::vector<std::string> bodies;
    loader.onComplete([&](long, const std::string& body) { bodies.push_back(body); });

    // Already on the wire and waiting for its slow answer when the second one starts.
    loader.get(server.url("/slow/first"));
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    // The server records a request before it delays the answer, so a non-empty list proves that
    // the first request arrived and is still unanswered.
    while (server.requests().empty() && std::chrono::steady_clock::now() < deadline) {
        client.poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(server.requests().size(), 1u);
    loader.get(server.url("/second"));
    pumpUntilIdle();
    // Longer than the server's 300 ms delay, so a late answer to the first request would have had
    // time to arrive and be delivered by the poll below.
    std::this_thread::sleep_for(400ms);
    client.poll();

    EXPECT_EQ(bodies, std::vector<std::string>{"ok:/second"});
}

TEST_F(HttpLoaderTest, DestroyingTheLoaderCancelsItsRequest) {
    bool called = false;
    {
        HttpLoader loader(client);
        loader.onComplete([&](long, const std::string&) { called = true; });
        loader.get(server.url("/slow/gone"));
        client.poll();
    }
    // Checked without another poll: the destructor itself takes the request out of the client.
    EXPECT_EQ(client.inFlight(), 0u);
    std::this_thread::sleep_for(400ms);
    client.poll();
    EXPECT_FALSE(called);
}

TEST_F(HttpLoaderTest, CallbacksRunOnlyInsidePollOnTheCallingThread) {
    HttpLoader loader(client);
    int calls = 0;
    std::thread::id callbackThread;
    loader.onComplete([&](long, const std::string&) {
        ++calls;
        callbackThread = std::this_thread::get_id();
    });
    loader.get(server.url("/plain"));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(calls, 0);  // the answer is there, but nobody polled
    pumpUntilIdle();
    EXPECT_EQ(calls, 1);
    // The assertion runs on the test's thread, the one that polled, so equal ids show that no
    // worker thread ran the callback.
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
}

TEST_F(HttpLoaderTest, MultipartBodyCarriesFieldsAndTheFilePart) {
    HttpLoader loader(client);
    long status = 0;
    loader.onComplete([&](long code, const std::string&) { status = code; });
    // The explicit length is needed because the data contains a zero byte; without it the string
    // would end after two bytes.
    const std::string jpeg("\xFF\xD8\x00\x01\xFF\xD9", 6);
    loader.postMultipart(server.url("/upload?nocashe=0.5"), {{"custno", "000123456"}},
                         {"simg", "profile_img", "image/jpeg", jpeg});
    pumpUntilIdle();
    EXPECT_EQ(status, 200);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    const auto typeAt = request.headers.find("Content-Type: multipart/form-data; boundary=");
    ASSERT_NE(typeAt, std::string::npos);
    // Skips the 44 characters of the text searched for above, leaving the position where the
    // boundary starts.
    const auto boundaryAt = typeAt + 44;
    // The recorded headers lack the final blank line, so if this header comes last no line end is
    // found; the count is then huge and substr simply takes the rest.
    const std::string boundary =
        request.headers.substr(boundaryAt, request.headers.find("\r\n", boundaryAt) - boundaryAt);
    // The boundary may differ from run to run, so the expected body is built around the one that
    // was sent. Each part starts with two dashes and the boundary, and the last marker has two
    // more dashes at its end.
    const std::string expected = "--" + boundary +
                                 "\r\nContent-Disposition: form-data; name=\"custno\"\r\n\r\n"
                                 "000123456\r\n--" +
                                 boundary +
                                 "\r\nContent-Disposition: form-data; name=\"simg\"; "
                                 "filename=\"profile_img\"\r\nContent-Type: image/jpeg\r\n\r\n" +
                                 jpeg + "\r\n--" + boundary + "--\r\n";
    EXPECT_EQ(request.body, expected);
}

TEST_F(HttpLoaderTest, SequentialRequestsReuseTheConnection) {
    HttpLoader loader(client);
    int answers = 0;
    loader.onComplete([&](long, const std::string&) { ++answers; });
    for (int i = 0; i < 3; ++i) {
        loader.get(server.url("/again"));
        // Each request finishes before the next one starts, so a single kept-alive connection can
        // serve all three.
        pumpUntilIdle();
    }
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(HttpLoaderTest, HandlerMayStartTheNextRequestOnItsOwnLoader) {
    HttpLoader loader(client);
    std::vector<std::string> bodies;
    loader.onComplete([&](long, const std::string& body) {
        bodies.push_back(body);
        // The size check stops the chain after one extra request. The new request is in flight
        // before poll returns, so the pump keeps going until it is answered too.
        if (bodies.size() == 1) loader.get(server.url("/next"));
    });
    loader.get(server.url("/first"));
    pumpUntilIdle();
    EXPECT_EQ(bodies, (std::vector<std::string>{"ok:/first", "ok:/next"}));
}

}  // namespace
}  // namespace rt
