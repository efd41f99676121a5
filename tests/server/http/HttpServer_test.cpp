/*
 * Runs the HTTP server on a free local port and talks to it through a raw client, so that broken,
 * slow and half-finished requests can be sent byte by byte. The decoding tests use an echo route
 * that returns what the handler received as JSON. Other fixtures cover limits on connections and
 * time, the handler pool, and answers given after the handler has returned. Routes are registered
 * before start, and a test that needs other options replaces the running server with a new one.
 * Several tests depend on time-outs that must stay in proportion to each other.
 */
#include "server/http/HttpServer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/server/http/RawHttpClient.h"

namespace tolka::server {
namespace {

using nlohmann::json;
using test::getRequest;
using test::postRequest;
using test::RawHttpClient;

// Goes through unsigned char, since a negative char would give a negative index; the byte 0xFF
// becomes ff.
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Answers with everything the server decoded, so a test can compare it field by field.
HttpResponse echo(const HttpRequest& request) {
    // File data is sent as hex because the JSON library refuses to write strings that are not
    // valid UTF-8, and a picture rarely is.
    json files = json::array();
    for (const auto& file : request.files) {
        files.push_back({{"field", file.field},
                         {"fileName", file.fileName},
                         {"contentType", file.contentType},
                         {"hex", hex(file.data)}});
    }
    json out = {{"method", request.method},
                {"path", request.path},
                {"query", request.query},
                {"form", request.form},
                {"files", files},
                {"headers", request.headers},
                {"contentType", request.contentType},
                {"remote", request.remoteAddress},
                {"tooLarge", request.bodyTooLarge},
                {"malformed", request.bodyMalformed},
                {"body", request.body}};
    return HttpResponse::json(out.dump());
}

// Every case runs with handlers on the event threads (0) and on a handler pool (3).
class HttpServerTest : public ::testing::TestWithParam<unsigned> {
  protected:
    void SetUp() override { startWith({}); }

    // Starts a server with the caller's options, except for port and thread counts, which are set
    // here. Calling it again from a test destroys the server that SetUp started, so clients must
    // connect afterwards and read the port anew. A failed ASSERT ends this function but not the
    // calling test.
    void startWith(HttpServer::Options options) {
        options.port = 0;
        options.threads = 2;
        options.handlerThreads = GetParam();
        server_ = std::make_unique<HttpServer>(options);
        server_->route("GET", "/echo", echo);
        server_->route("POST", "/echo", echo);
        // The shorter prefix is registered first, and /files/special/ lies within it, so both
        // match a path such as /files/special/a.png.
        server_->routePrefix("GET", "/files/",
                             [](const HttpRequest&) { return HttpResponse::text("files"); });
        server_->routePrefix("GET", "/files/special/",
                             [](const HttpRequest&) { return HttpResponse::text("special"); });
        // The text holds the word that AnswersErrorsWithoutDetails searches for in the answer.
        server_->route("GET", "/boom", [](const HttpRequest&) -> HttpResponse {
            throw std::runtime_error("secret database password in message");
        });
        std::string error;
        ASSERT_TRUE(server_->start(&error)) << error;
        ASSERT_NE(server_->port(), 0);
    }

    // Returns JSON null both when no answer came and when the status is not 200, so tests check
    // is_null() before they look at fields.
    json call(const std::string& raw) {
        RawHttpClient client(server_->port());
        auto response = client.request(raw);
        if (!response || response->status != 200) return nullptr;
        return json::parse(response->body);
    }

    std::unique_ptr<HttpServer> server_;
};

TEST_P(HttpServerTest, DecodesQueryParameters) {
    // Covers the rules for queries: plus means a space, escapes are UTF-8 bytes, the last of two
    // equal names wins, and a name without a sign has an empty value.
    json got = call(getRequest(
        "/echo?ran=0.7294631201&nick=hello+world&name=%ED%8F%AC%EB%8F%84&dup=1&dup=2&flag"));
    ASSERT_FALSE(got.is_null());
    EXPECT_EQ(got["path"], "/echo");
    EXPECT_EQ(got["query"]["ran"], "0.7294631201");
    EXPECT_EQ(got["query"]["nick"], "hello world");
    EXPECT_EQ(got["query"]["name"], "포도");
    EXPECT_EQ(got["query"]["dup"], "2");
    EXPECT_EQ(got["query"]["flag"], "");
    EXPECT_EQ(got["headers"]["host"], "localhost");
    EXPECT_EQ(got["remote"], "127.0.0.1");
}

TEST_P(HttpServerTest, DecodesUrlEncodedForm) {
    // Encoded by hand below: letters and digits stay, a space becomes plus, and other bytes become
    // a percent sign with two hex digits. Quotes, braces and Korean text all go through the
    // decoder this way.
    const std::string envelope = R"({"info":{"flag":"init"},"value":{"nick":"딸기 왕"}})";
    std::string encoded;
    for (unsigned char c : envelope) {
        static const char* hex = "0123456789ABCDEF";
        if (std::isalnum(c)) {
            encoded += static_cast<char>(c);
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    // A value longer than the parser's buffer arrives in several pieces.
    const std::string longValue(40000, 'x');
    json got =
        call(postRequest("/echo?ran=0.5", "Application/X-WWW-Form-Urlencoded; charset=UTF-8",
                         "myObject=" + encoded + "&dup=a&long=" + longValue + "&dup=b+c&empty="));
    ASSERT_FALSE(got.is_null());
    // The type arrives in lower case and without its charset, whatever the client wrote.
    EXPECT_EQ(got["contentType"], "application/x-www-form-urlencoded");
    EXPECT_EQ(got["query"]["ran"], "0.5");
    EXPECT_EQ(got["form"]["myObject"], envelope);
    EXPECT_EQ(got["form"]["dup"], "b c");
    EXPECT_EQ(got["form"]["long"], longValue);
    EXPECT_EQ(got["form"]["empty"], "");
    // A body decoded as a form is not kept a second time as raw text.
    EXPECT_EQ(got["body"], "");
}

TEST_P(HttpServerTest, SplitsMultipartIntoFieldsAndFiles) {
    // Binary bytes that look like line ends and boundaries must survive unchanged.
    std::string picture("\xFF\xD8\xFF\xE0\0\r\n--\r\n--xyz\0\x7F", 17);
    // As 7 and 256 have no common factor, the added bytes run through all 256 values, again and
    // again. 30000 of them are also enough to reach the parser in pieces.
    for (int i = 0; i < 30000; ++i) picture += static_cast<char>(i * 7);
    const std::string boundary = "----TolkaBoundary42";
    // Each part opens with two dashes and the boundary, and an empty line parts its headers from
    // its data. The line end before the next boundary belongs to the separator, not to the data,
    // and two more dashes close the last one.
    const std::string body = "--" + boundary +
                             "\r\nContent-Disposition: form-data; name=\"custno\"\r\n\r\n"
                             "000123456\r\n--" +
                             boundary +
                             "\r\nContent-Disposition: form-data; name=\"simg\"; "
                             "filename=\"profile_img\"\r\nContent-Type: image/jpeg\r\n\r\n" +
                             picture + "\r\n--" + boundary + "--\r\n";
    json got =
        call(postRequest("/echo?nocashe=0.25", "multipart/form-data; boundary=" + boundary, body));
    ASSERT_FALSE(got.is_null());
    EXPECT_EQ(got["contentType"], "multipart/form-data");
    EXPECT_EQ(got["query"]["nocashe"], "0.25");
    // A part without a file name becomes a form field; the one with a file name is listed under
    // files.
    EXPECT_EQ(got["form"]["custno"], "000123456");
    ASSERT_EQ(got["files"].size(), 1u);
    EXPECT_EQ(got["files"][0]["field"], "simg");
    EXPECT_EQ(got["files"][0]["fileName"], "profile_img");
    EXPECT_EQ(got["files"][0]["contentType"], "image/jpeg");
    EXPECT_EQ(got["files"][0]["hex"], hex(picture));
}

TEST_P(HttpServerTest, KeepsOtherBodiesRaw) {
    json got = call(postRequest("/echo", "application/json", R"({"a":1})"));
    ASSERT_FALSE(got.is_null());
    EXPECT_EQ(got["contentType"], "application/json");
    EXPECT_EQ(got["body"], R"({"a":1})");
    EXPECT_TRUE(got["form"].empty());
}

TEST_P(HttpServerTest, DropsBodiesOverTheLimit) {
    HttpServer::Options options;
    options.maxBodyBytes = 1024;
    startWith(options);
    // 5009 bytes against a limit of 1024.
    const std::string big = "myObject=" + std::string(5000, 'a');

    json announced = call(postRequest("/echo", "application/x-www-form-urlencoded", big));
    ASSERT_FALSE(announced.is_null());
    // The handler still runs for a body over the limit. It sees the mark and an empty form, and
    // can choose its own answer.
    EXPECT_TRUE(announced["tooLarge"]);
    EXPECT_TRUE(announced["form"].empty());

    // Chunked bodies carry no length up front: one within the limit is read; one far past it
    // is not read on (it once was, without end) and its connection closes.
    const std::string head =
        "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Transfer-Encoding: chunked\r\n\r\n";
    // Chunk sizes are written in hex: 400 means 1024 bytes.
    const std::string chunk = "400\r\n" + std::string(1024, 'b') + "\r\n";
    auto fits = RawHttpClient(server_->port()).request(head + "3\r\nb=1\r\n0\r\n\r\n");
    ASSERT_TRUE(fits);
    EXPECT_EQ(json::parse(fits->body)["form"]["b"], "1");
    RawHttpClient endless(server_->port());
    ASSERT_TRUE(endless.sendRaw(head));
    bool closed = false;
    // At most 65536 chunks of 1 KiB each. A failed send is the sign that the server has closed the
    // connection, and it ends the loop early.
    for (int i = 0; i < 64 * 1024 && !closed; ++i) closed = !endless.sendRaw(chunk);
    EXPECT_TRUE(closed) << "64 MB of a chunked body were read";
    EXPECT_FALSE(endless.read());

    json small = call(postRequest("/echo", "application/x-www-form-urlencoded", "a=1"));
    ASSERT_FALSE(small.is_null());
    EXPECT_FALSE(small["tooLarge"]);
    EXPECT_EQ(small["form"]["a"], "1");

    // The limit itself is allowed, one byte more is not; announced or streamed alike.
    for (bool announce : {true, false}) {
        for (std::size_t size : {std::size_t{1024}, std::size_t{1025}}) {
            // The two characters a= count as well, so 1022 letters make a body of exactly 1024
            // bytes.
            const std::string body = "a=" + std::string(size - 2, 'c');
            std::string raw = postRequest("/echo", "application/x-www-form-urlencoded", body);
            if (!announce) {
                char chunkSize[16];
                // 1024 becomes 400 and 1025 becomes 401, as the chunk header needs hex.
                std::snprintf(chunkSize, sizeof chunkSize, "%zx", size);
                raw = std::string(
                          "POST /echo HTTP/1.1\r\nHost: x\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\n"
                          "Transfer-Encoding: chunked\r\n\r\n") +
                      chunkSize + "\r\n" + body + "\r\n0\r\n\r\n";
            }
            json got = call(raw);
            // Even the body one byte too long must get status 200 from the echo route, or call
            // would return null here.
            ASSERT_FALSE(got.is_null()) << size << (announce ? " announced" : " streamed");
            EXPECT_EQ(got["tooLarge"], size > 1024) << size << (announce ? " announced" : "");
            EXPECT_EQ(got["form"].contains("a"), size <= 1024) << size;
        }
    }

    // A body announced too large is answered at once, without waiting for it to arrive.
    RawHttpClient early(server_->port(), 3000);
    ASSERT_TRUE(early.sendRaw(
        "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: 1000000\r\n\r\nmyObject="));
    auto refused = early.read();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(json::parse(refused->body)["tooLarge"]);
}

TEST_P(HttpServerTest, AnswersErrorsWithoutDetails) {
    struct Case {
        std::string request;
        int status;
    };
    // A plain route matches its whole path, so /echo/deeper is unknown (404). A known path with a
    // method it has no route for gives 405.
    const std::vector<Case> cases = {
        {getRequest("/nowhere"), 404},
        {getRequest("/echo/deeper"), 404},
        {postRequest("/files/a.png", "text/plain", "x"), 405},
        {"DELETE /echo HTTP/1.1\r\nHost: x\r\n\r\n", 405},
        {getRequest("/boom"), 500},
    };
    for (const auto& c : cases) {
        RawHttpClient client(server_->port());
        auto response = client.request(c.request);
        ASSERT_TRUE(response) << c.request;
        EXPECT_EQ(response->status, c.status) << c.request;
        EXPECT_EQ(response->body.find("secret"), std::string::npos);
        // HTTP requires a 405 answer to name the permitted methods in Allow.
        if (c.status == 405) {
            EXPECT_FALSE(response->headers["allow"].empty());
        }
    }
}

TEST_P(HttpServerTest, LongestPrefixWins) {
    RawHttpClient client(server_->port());
    EXPECT_EQ(client.request(getRequest("/files/a.png"))->body, "files");
    EXPECT_EQ(client.request(getRequest("/files/special/a.png"))->body, "special");
    // No HEAD route was registered; the GET route answers for it.
    auto head = client.request("HEAD /files/a.png HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    // The connection is still usable after a body-less HEAD answer.
    EXPECT_EQ(client.request(getRequest("/files/b.png"))->body, "files");
}

TEST_P(HttpServerTest, ServesManyRequestsOnOneConnection) {
    RawHttpClient client(server_->port());
    // Switches between GET and POST so that a query or form left over from the request before
    // would show up as a wrong number.
    for (int i = 0; i < 20; ++i) {
        auto response =
            client.request(i % 2 == 0 ? getRequest("/echo?i=" + std::to_string(i))
                                      : postRequest("/echo", "application/x-www-form-urlencoded",
                                                    "i=" + std::to_string(i)));
        ASSERT_TRUE(response) << "request " << i;
        json got = json::parse(response->body);
        EXPECT_EQ(i % 2 == 0 ? got["query"]["i"] : got["form"]["i"], std::to_string(i));
    }
    // Two pipelined requests in one write are answered in order.
    ASSERT_TRUE(client.sendRaw(getRequest("/echo?p=1") + getRequest("/echo?p=2")));
    EXPECT_EQ(json::parse(client.read()->body)["query"]["p"], "1");
    EXPECT_EQ(json::parse(client.read()->body)["query"]["p"], "2");
}

TEST_P(HttpServerTest, ServesConcurrentClients) {
    constexpr int kThreads = 8;
    constexpr int kRequests = 50;
    std::atomic<int> correct{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The number t is copied, since the loop changes it while the threads run. Each thread has
        // its own client and merely counts correct answers; a lost or mixed-up one shows as a
        // total below 400.
        threads.emplace_back([&, t] {
            RawHttpClient client(server_->port());
            for (int i = 0; i < kRequests; ++i) {
                const std::string id = std::to_string(t) + "-" + std::to_string(i);
                auto response = client.request(
                    postRequest("/echo", "application/x-www-form-urlencoded", "id=" + id));
                if (response && json::parse(response->body)["form"]["id"] == id) ++correct;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(correct.load(), kThreads * kRequests);
}

TEST_P(HttpServerTest, SurvivesMalformedRequests) {
    // The string of control bytes has its length given, because it starts with a zero byte that
    // would otherwise end it.
    const std::vector<std::string> garbage = {
        "GARBAGE\r\n\r\n",
        "GET\r\n\r\n",
        "GET /echo HTTP/9.9\r\nHost: x\r\n\r\n",
        "GET /echo HTTP/1.1\r\nNo colon here\r\n\r\n",
        std::string("\0\x01\x02\xFF\r\n\r\n", 8),
        "GET /echo HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(200000, 'a') + "\r\n\r\n",
        "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: -5\r\n\r\n",
        "POST /echo HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nZZ\r\n",
        postRequest("/echo", "multipart/form-data", "--x\r\n"),
        postRequest("/echo", "multipart/form-data; boundary=b", "not a multipart body at all"),
    };
    for (const auto& bytes : garbage) {
        // The server may also just wait for more bytes; a short wait is enough to see an answer.
        RawHttpClient client(server_->port(), 300);
        client.sendRaw(bytes);
        auto response = client.read();
        if (response) {
            EXPECT_GE(response->status, 200) << bytes.substr(0, 60);
            // Silence is accepted, and so is a refusal, but a 500 would mean that bad input had
            // reached a handler or parser as an unexpected error.
            EXPECT_NE(response->status, 500) << bytes.substr(0, 60);
        }
    }
    // The real check for the whole list: the same server still decodes an ordinary request.
    json got = call(getRequest("/echo?still=alive"));
    ASSERT_FALSE(got.is_null());
    EXPECT_EQ(got["query"]["still"], "alive");
}

TEST_P(HttpServerTest, RefusesAmbiguousFramingAndFloodsOfParameters) {
    HttpServer::Options options;
    options.maxQueryParameters = 64;
    startWith(options);
    // p0 plus p1 to p999 make 1000 parameters; the second address stops at p63 and so holds
    // exactly the 64 allowed.
    std::string many = "/echo?p0=1";
    for (int i = 1; i < 1000; ++i) many += "&p" + std::to_string(i) + "=1";
    std::string enough = "/echo?p0=1";
    for (int i = 1; i < 64; ++i) enough += "&p" + std::to_string(i) + "=1";
    const std::string form = "Host: x\r\nContent-Type: application/x-www-form-urlencoded\r\n";
    struct Case {
        std::string request;
        int status;
    };
    // Two different lengths, or a length beside chunked coding, get 400, since the end of the body
    // would depend on who reads it. Two equal lengths leave no doubt and are accepted.
    const std::vector<Case> cases = {
        // Two lengths a proxy and this server could each read differently.
        {"POST /echo HTTP/1.1\r\n" + form + "Content-Length: 3\r\nContent-Length: 40\r\n\r\na=1",
         400},
        {"POST /echo HTTP/1.1\r\n" + form +
             "Content-Length: 8\r\nTransfer-Encoding: chunked\r\n\r\n3\r\na=1\r\n0\r\n\r\n",
         400},
        {"POST /echo HTTP/1.1\r\n" + form + "Content-Length: 3\r\nContent-Length: 3\r\n\r\na=1",
         200},
        // Once never answered at all: the library's memory for one request ran out.
        {getRequest(many), 414},
        {getRequest(enough), 200},
    };
    for (const auto& c : cases) {
        RawHttpClient client(server_->port(), 2000);
        auto response = client.request(c.request);
        ASSERT_TRUE(response) << c.request.substr(0, 80);
        EXPECT_EQ(response->status, c.status) << c.request.substr(0, 80);
    }
}

TEST_P(HttpServerTest, MalformedFormsReachTheHandlerMarked) {
    // A name without a sign, an escape cut short and an escape with non-hex letters. Each request
    // must still reach the handler, as call returns null for any status but 200.
    for (const std::string body : {"myObject", "a=%", "%zz"}) {
        json got = call(postRequest("/echo", "application/x-www-form-urlencoded", body));
        ASSERT_FALSE(got.is_null()) << body;
        EXPECT_TRUE(got["malformed"]) << body;
    }
    EXPECT_FALSE(
        call(postRequest("/echo", "application/x-www-form-urlencoded", "a=1"))["malformed"]);
}

TEST_P(HttpServerTest, TrustedProxiesNameTheClient) {
    HttpServer::Options options;
    options.trustedAddresses = {"127.0.0.1"};
    startWith(options);
    auto forwarded = [&](const std::string& value) {
        return call("GET /echo HTTP/1.1\r\nHost: x\r\nX-Forwarded-For: " + value +
                    "\r\n\r\n")["remote"];
    };
    // The last address in the list counts, being the one added by the nearest proxy; the ones
    // before it are whatever the sender supplied.
    EXPECT_EQ(forwarded("198.51.100.1, 203.0.113.7"), "203.0.113.7");
    // A value that is no address falls back to the address of the connection itself.
    EXPECT_EQ(forwarded("not an address"), "127.0.0.1");
    options.trustedAddresses = {"10.1.1.1"};
    startWith(options);
    EXPECT_EQ(forwarded("203.0.113.7"), "127.0.0.1");  // anyone could claim to forward
}

INSTANTIATE_TEST_SUITE_P(HandlerThreads, HttpServerTest, ::testing::Values(0u, 3u));

// Waits for a condition, at most the time given.
template <typename Condition>
bool eventually(Condition condition, std::chrono::seconds most) {
    // Uses the steady clock, which changes of the system time do not touch. The deadline is looked
    // at between tries, so a condition that blocks, such as served() with its 3 s time-out, can
    // stretch the wait.
    const auto giveUp = std::chrono::steady_clock::now() + most;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Whether the server closed the connection: a read that ends long before the client's own
// time-out runs out.
bool closedByServer(RawHttpClient& client) {
    // The client must have a time-out well above 4 s, such as the 8000 ms used by the callers;
    // with a shorter one, plain silence would look like a closed connection.
    auto started = std::chrono::steady_clock::now();
    bool answered = client.read().has_value();
    return !answered && std::chrono::steady_clock::now() - started < std::chrono::seconds(4);
}

class ConnectionLimitsTest : public ::testing::Test {
  protected:
    // Like startWith, this replaces any earlier server, so ports and connections from before no
    // longer count. The handler threads stay as the options give them.
    void start(HttpServer::Options options) {
        options.port = 0;
        options.threads = 2;
        server_ = std::make_unique<HttpServer>(options);
        server_->route("GET", "/ping",
                       [](const HttpRequest&) { return HttpResponse::text("pong"); });
        server_->route("POST", "/ping",
                       [](const HttpRequest&) { return HttpResponse::text("pong"); });
        // A handler that takes longer than the server's own checks of its connections.
        server_->route("GET", "/slow", [](const HttpRequest&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            return HttpResponse::text("late");
        });
        std::string error;
        ASSERT_TRUE(server_->start(&error)) << error;
    }
    // Uses a new connection each time, so it tells whether a newcomer gets in, not whether an old
    // connection still works.
    bool served() {
        RawHttpClient client(server_->port(), 3000);
        auto response = client.request(getRequest("/ping"));
        return response && response->body == "pong";
    }
    std::unique_ptr<HttpServer> server_;
};

TEST_F(ConnectionLimitsTest, OneAddressHoldsOnlyItsShareOfConnections) {
    HttpServer::Options options;
    options.connectionsPerAddress = 3;
    start(options);
    // Held by pointer so that a single connection can be closed by removing its client.
    std::vector<std::unique_ptr<RawHttpClient>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<RawHttpClient>(server_->port(), 8000));
        ASSERT_TRUE(held.back()->request(getRequest("/ping")));  // surely accepted by now
    }
    RawHttpClient fourth(server_->port(), 8000);
    // The result of the send is ignored: the server may have closed the connection already, or may
    // do so a moment later.
    fourth.sendRaw(getRequest("/ping"));
    EXPECT_TRUE(closedByServer(fourth));
    // Once the server has seen one of the three go, a new one gets in.
    held.pop_back();
    EXPECT_TRUE(eventually([&] { return served(); }, std::chrono::seconds(10)));
    // A trusted address (a proxy in front) is not counted.
    options.trustedAddresses = {"127.0.0.1"};
    start(options);
    std::vector<std::unique_ptr<RawHttpClient>> many;
    // Six open connections are twice the share of three, yet one more client must be served.
    for (int i = 0; i < 6; ++i) many.push_back(std::make_unique<RawHttpClient>(server_->port()));
    EXPECT_TRUE(served());
}

TEST_F(ConnectionLimitsTest, SlowHeadersAndBodiesAreCutOff) {
    HttpServer::Options options;
    // Header and body get 1 s, while the idle limit of 30 s lies far beyond the test, so it can't
    // be what closes the two connections.
    options.headerTimeoutSeconds = 1;
    options.bodyTimeoutSeconds = 1;
    options.idleTimeoutSeconds = 30;
    start(options);
    // A byte now and then keeps an idle time-out from ever running out.
    RawHttpClient header(server_->port(), 8000), body(server_->port(), 8000);
    header.sendRaw("GET /ping HTTP/1.1\r\nHo");
    // Announces 100 bytes and sends 3. The loop below adds at most 25, so the body stays
    // incomplete and no answer can be due.
    body.sendRaw(
        "POST /ping HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\n"
        "Content-Length: 100\r\n\r\nabc");
    bool headerOpen = true, bodyOpen = true;
    // Up to 25 rounds of 200 ms make 5 s, well past both limits. A failed send marks its
    // connection as closed and ends the sending on it.
    for (int i = 0; i < 25 && (headerOpen || bodyOpen); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        headerOpen = headerOpen && header.sendRaw("s");
        bodyOpen = bodyOpen && body.sendRaw("b");
    }
    EXPECT_TRUE(closedByServer(header));
    EXPECT_TRUE(closedByServer(body));
    // A client that sends its request at once is served on a connection kept alive.
    RawHttpClient kept(server_->port());
    EXPECT_EQ(kept.request(getRequest("/ping"))->body, "pong");
    // A pause longer than the header limit of 1 s: the time between two requests must count as
    // idle time, not as a slow header.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(kept.request(getRequest("/ping"))->body, "pong");
}

// Under a soft limit of 1024 descriptors about a thousand clients locked everyone out.
TEST_F(ConnectionLimitsTest, TheDescriptorLimitIsRaisedAtStart) {
    // The limit belongs to the whole test process. It is lowered to 1024 first, so that a rise to
    // the hard limit can be seen after the start.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    // With a hard limit of 1024 or less, the lowered value and the raised one could not be told
    // apart.
    if (before.rlim_max <= 1024) GTEST_SKIP() << "the hard limit leaves nothing to raise";
    rlimit low = before;
    low.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    start({});
    rlimit after{};
    getrlimit(RLIMIT_NOFILE, &after);
    EXPECT_EQ(after.rlim_cur, before.rlim_max);
    EXPECT_TRUE(served());
}

TEST_F(ConnectionLimitsTest, NewClientsGetInWhileIdleConnectionsFillTheServer) {
    HttpServer::Options options;
    options.connectionLimit = 20;
    options.connectionReserve = 5;
    start(options);
    std::vector<std::unique_ptr<RawHttpClient>> idle;
    // These clients connect and send nothing, and 20 of them reach the connection limit exactly.
    for (int i = 0; i < 20; ++i) idle.push_back(std::make_unique<RawHttpClient>(server_->port()));
    // Refused while the idle ones are new; let in once they have waited past their grace.
    EXPECT_TRUE(eventually([&] { return served(); }, std::chrono::seconds(10)));
    // A second newcomer must get in as well, not just the one that found the first gap.
    EXPECT_TRUE(served());
}

// Sockets of the server's port whose client has closed and which the server has not closed yet
// (CLOSE-WAIT, state 08 in the kernel's tables).
int lingering(uint16_t port) {
    int count = 0;
    // Both tables are read because an IPv6 socket that also takes IPv4 clients lists them in tcp6.
    // A table that can't be opened is skipped.
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        FILE* file = std::fopen(table, "r");
        if (file == nullptr) continue;
        char line[512];
        while (std::fgets(line, sizeof line, file) != nullptr) {
            unsigned local = 0, state = 0;
            // Reads just the local port and the state, both in hex, and skips the fields marked
            // with a star. For a local port written 1F90 and state 08 this gives 8080 and 8. The
            // heading line yields fewer than two values and is not counted.
            if (std::sscanf(line, " %*u: %*[0-9A-Fa-f]:%x %*[0-9A-Fa-f]:%*x %x", &local, &state) ==
                    2 &&
                local == port && state == 0x08)
                ++count;
        }
        std::fclose(file);
    }
    return count;
}

// A client that goes away in the middle of a request is closed at once, not when a time-out
// runs out (no header or body limit here, the idle one 30 s); one that half-closes after a
// whole request still gets its answer, also from a handler that takes a while.
TEST_F(ConnectionLimitsTest, ClientsThatLeaveMidRequestAreClosed) {
    HttpServer::Options options;
    options.idleTimeoutSeconds = 30;
    start(options);
    // Promises 100 bytes of body, more than any case sends, so none of these requests is ever
    // complete.
    const std::string post = "POST /ping HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n";
    struct Case {
        std::string bytes;
        bool halfClose;  // keeps the socket, closing only its sending side
    } cases[] = {
        {"GET /ping HTTP/1.1\r\nHo", false},  // half a head
        {post, false},                        // a head alone
        {post + "abc", false},                // half a body
        {post + "abc", true},
        {"GET /ping HTTP/1.1\r\nHo", true},
    };
    // Each client is served once first, so that the server watches its connection when its
    // bytes and its close come, together: the case where the event loop sees the bytes but
    // misses the close.
    std::vector<std::unique_ptr<RawHttpClient>> clients;
    // 5 cases with 40 clients each make 200 connections; the repeats give the narrow timing many
    // chances to occur.
    for (std::size_t i = 0; i < std::size(cases) * 40; ++i) {
        clients.push_back(std::make_unique<RawHttpClient>(server_->port()));
        ASSERT_TRUE(clients.back()->request(getRequest("/ping")));
    }
    std::vector<std::unique_ptr<RawHttpClient>> kept;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        // Clients 0 to 39 take the first case, 40 to 79 the second, and so on; client 85 gets case
        // 2.
        const Case& c = cases[i / 40];
        // Must come before the send, so that the bytes are held back and leave together with the
        // close.
        clients[i]->cork();
        clients[i]->sendRaw(c.bytes);
        // Moving the client to kept leaves a null pointer behind, so the reset below does nothing
        // for it and its socket stays open. For the other cases the reset closes the socket
        // completely.
        if (c.halfClose) {
            clients[i]->finishSending();
            kept.push_back(std::move(clients[i]));
        }
        clients[i].reset();
    }
    // The sending side closes after a complete request, so the server may not treat that close as
    // the client leaving. /slow makes it wait 1.5 s with the half-closed connection.
    for (const char* path : {"/ping", "/slow"}) {
        RawHttpClient whole(server_->port(), 8000);
        whole.sendRaw(getRequest(path));
        whole.finishSending();
        auto response = whole.read();
        ASSERT_TRUE(response) << path;
        EXPECT_EQ(response->status, 200) << path;
    }
    EXPECT_TRUE(
        eventually([&] { return lingering(server_->port()) == 0; }, std::chrono::seconds(10)))
        << lingering(server_->port()) << " connections left in CLOSE-WAIT";
    // The kept clients never closed their sockets fully, so the server itself has to end these
    // connections after an incomplete request.
    for (const auto& client : kept) EXPECT_TRUE(client->closedByServer());
    EXPECT_TRUE(served());
}

// Holds every caller until `count` of them are inside at once, or gives up after a while.
class Rendezvous {
  public:
    explicit Rendezvous(int count) : count_(count) {}

    // Returns true as soon as enough callers have arrived, or false after 3 s. Arrivals are
    // counted and never taken back, and met_ stays set, so a caller that comes after the meeting
    // passes at once. If handlers ran one after another, the first would time out and answer
    // "alone".
    bool meet() {
        std::unique_lock guard(lock_);
        if (++inside_ >= count_) met_ = true;
        wake_.notify_all();
        return wake_.wait_for(guard, std::chrono::seconds(3), [this] { return met_; });
    }

  private:
    std::mutex lock_;
    std::condition_variable wake_;
    int count_;
    int inside_ = 0;
    bool met_ = false;
};

TEST(HttpServerPool, SlowHandlersOverlapOnThePool) {
    // One event thread: only the pool lets four handlers be inside at the same time.
    constexpr int kClients = 4;
    HttpServer::Options options;
    options.port = 0;
    options.threads = 1;
    options.handlerThreads = kClients;
    HttpServer server(options);
    Rendezvous rendezvous(kClients);
    server.route("GET", "/slow", [&](const HttpRequest&) {
        return HttpResponse::text(rendezvous.meet() ? "met" : "alone");
    });
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;

    // Sized before the threads start: each writes its own element, so no lock is needed, and a
    // missing answer stays an empty string that fails the comparison.
    std::vector<std::string> answers(kClients);
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] {
            RawHttpClient client(server.port());
            auto response = client.request(getRequest("/slow"));
            if (response) answers[i] = response->body;
        });
    }
    for (auto& client : clients) client.join();
    for (const auto& answer : answers) EXPECT_EQ(answer, "met");
}

TEST(HttpServerPool, StopsWhileHandlersAreRunning) {
    HttpServer::Options options;
    options.port = 0;
    options.threads = 1;
    options.handlerThreads = 2;
    HttpServer server(options);
    std::atomic<int> entered{0};
    server.route("GET", "/slow", [&](const HttpRequest&) {
        ++entered;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return HttpResponse::text("done");
    });
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    // Three requests for two handler threads: two are being handled when the stop comes, and the
    // third may be waiting or not even accepted.
    std::vector<std::optional<test::RawResponse>> answers(3);
    std::vector<std::thread> clients;
    for (int i = 0; i < 3; ++i) {
        clients.emplace_back([&, i] {
            RawHttpClient client(server.port());
            answers[i] = client.request(getRequest("/slow"));
        });
    }
    while (entered.load() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Called once two handlers have entered, while their 200 ms sleep is likely still running.
    server.stop();
    for (auto& client : clients) client.join();
    // Requests already being handled are answered before the server goes; nothing hangs.
    int answered = 0;
    for (const auto& answer : answers) answered += answer && answer->body == "done";
    // The third answer depends on timing, so just the two that had surely begun are required.
    EXPECT_GE(answered, 2);
}

// A health check must not queue behind handlers that wait on a database: a load balancer would
// take a busy server for a dead one.
TEST(HttpServerPool, QuickRoutesDoNotWaitForTheHandlerThreads) {
    HttpServer::Options options;
    options.port = 0;
    options.threads = 1;
    options.handlerThreads = 1;
    HttpServer server(options);
    std::mutex lock;
    std::condition_variable released;
    bool release = false;
    std::atomic<bool> entered{false};
    server.route("GET", "/blocked", [&](const HttpRequest&) {
        entered = true;
        std::unique_lock guard(lock);
        // The condition guards against waking too early and also covers a release that comes
        // before the wait begins.
        released.wait(guard, [&] { return release; });
        return HttpResponse::text("late");
    });
    // Registered as quick, so it must be answered although the one handler thread is taken.
    server.routeQuick("GET", "/health", [](const HttpRequest&) { return HttpResponse::text("ok"); });
    server.route("GET", "/ordinary", [](const HttpRequest&) { return HttpResponse::text("queued"); });
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;

    std::thread holder([&] { RawHttpClient(server.port()).request(getRequest("/blocked")); });
    while (!entered) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The only handler thread is held: the quick route answers, an ordinary one waits its turn.
    auto health = RawHttpClient(server.port(), 2000).request(getRequest("/health"));
    ASSERT_TRUE(health);
    EXPECT_EQ(health->body, "ok");
    // A short time-out of 300 ms is enough here: the request can't be handled before the release,
    // so no answer is the expected result.
    EXPECT_FALSE(RawHttpClient(server.port(), 300).request(getRequest("/ordinary")));
    {
        // The flag changes under the same lock the handler waits with; otherwise the wake-up could
        // fall between its check and its sleep and be lost.
        std::lock_guard guard(lock);
        release = true;
    }
    released.notify_all();
    holder.join();
    // The pool thread must be usable again after the long wait.
    EXPECT_EQ(RawHttpClient(server.port()).request(getRequest("/ordinary"))->body, "queued");
}

// Deferred answers: the handler keeps its responder and returns; someone else answers later.
class DeferredTest : public ::testing::TestWithParam<unsigned> {
  protected:
    void SetUp() override {
        HttpServer::Options options;
        options.port = 0;
        options.threads = 1;  // one event thread: a held one would stall every other client
        options.handlerThreads = GetParam();
        server_ = std::make_unique<HttpServer>(options);
        // Keeps the body and the responder and returns without an answer. The lock is needed
        // because handlers may run on pool threads while the test waits in waitFor.
        server_->routeDeferred("POST", "/later", [this](const HttpRequest& r, HttpRespond respond) {
            std::lock_guard lock(mutex_);
            waiting_.emplace_back(r.body, std::move(respond));
            arrived_.notify_all();
        });
        server_->routeDeferred("GET", "/now", [](const HttpRequest&, HttpRespond respond) {
            respond(HttpResponse::text("now"));
            respond(HttpResponse::text("twice"));  // only the first answer counts
        });
        std::string error;
        ASSERT_TRUE(server_->start(&error)) << error;
    }

    // Returns once that many requests have reached the handler. Tests call it before answerAll,
    // which answers just those already stored.
    void waitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [&] { return waiting_.size() >= count; });
    }

    // Answers every waiting request with its own body, from another thread.
    void answerAll() {
        // Joins its thread, so every stored responder has been called when this returns. The list
        // is not emptied afterwards.
        std::thread([this] {
            std::lock_guard lock(mutex_);
            for (auto& [body, respond] : waiting_) respond(HttpResponse::text("later " + body));
        }).join();
    }

    std::unique_ptr<HttpServer> server_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    // Request bodies with their responders, in order of arrival; guarded by mutex_.
    std::vector<std::pair<std::string, HttpRespond>> waiting_;
};

// As with the other suite, once with handlers on the event thread and once on a pool of two.
INSTANTIATE_TEST_SUITE_P(HandlerThreads, DeferredTest, ::testing::Values(0u, 2u));

TEST_P(DeferredTest, OthersAreServedWhileAnAnswerIsAwaited) {
    std::vector<std::optional<test::RawResponse>> later(2);
    std::vector<std::thread> clients;
    for (int i = 0; i < 2; ++i) {
        clients.emplace_back([&, i] {
            RawHttpClient client(server_->port());
            later[i] = client.request(postRequest("/later", "text/plain", std::to_string(i)));
        });
    }
    waitFor(2);
    // With a single event thread, these requests are answered only if the two waiting ones do not
    // occupy it.
    RawHttpClient other(server_->port());
    for (int i = 0; i < 3; ++i) {  // keep-alive requests on the same event thread meanwhile
        auto now = other.request(getRequest("/now"));
        ASSERT_TRUE(now);
        EXPECT_EQ(now->body, "now");
    }
    answerAll();
    for (auto& client : clients) client.join();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(later[i]) << i;
        EXPECT_EQ(later[i]->status, 200);
        // The body in each answer shows that no responder was mixed up, whichever request arrived
        // first.
        EXPECT_EQ(later[i]->body, "later " + std::to_string(i));
    }
}

TEST_P(DeferredTest, StopWaitsForTheAnswersAwaited) {
    std::optional<test::RawResponse> answer;
    std::thread client([&] {
        RawHttpClient connection(server_->port());
        answer = connection.request(postRequest("/later", "text/plain", "last"));
    });
    waitFor(1);
    std::atomic<bool> stopped{false};
    // stop() blocks until the awaited answer is given, so it needs its own thread; called here, it
    // would keep answerAll from ever running.
    std::thread stopper([&] {
        server_->stop();
        stopped = true;
    });
    // Gives stop() time to return too early, which the next line would notice.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(stopped.load());
    answerAll();
    // Joined after answerAll, as neither the stop nor the client can finish before the answer.
    stopper.join();
    client.join();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "later last");
}

TEST(HttpServerStart, ReportsAPortInUse) {
    HttpServer::Options options;
    options.port = 0;
    options.threads = 1;
    HttpServer first(options);
    std::string error;
    ASSERT_TRUE(first.start(&error)) << error;
    // Starting a server that already runs is refused and leaves it running, as the port taken
    // below shows.
    EXPECT_FALSE(first.start(&error));

    // The first server still holds this port, so the second can't bind it, and the message must
    // name the port.
    options.port = first.port();
    HttpServer second(options);
    EXPECT_FALSE(second.start(&error));
    EXPECT_NE(error.find(std::to_string(first.port())), std::string::npos);

    first.stop();
    // A repeated stop must do nothing.
    first.stop();
}

}  // namespace
}  // namespace tolka::server
