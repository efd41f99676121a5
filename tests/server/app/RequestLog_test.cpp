/*
 * Checks the request log from two sides: the lines a running log writes to a stream, and the text
 * that the static format function makes of one entry. The stream tests queue entries and read the
 * stream after a flush or after the log is destroyed, since another thread does the writing. The
 * format tests need no log object and compare pieces of the returned line.
 */
#include "server/app/RequestLog.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

namespace tolka::server::test {
namespace {

// The fixed fields reappear in the format test: 1500 microseconds must print as 1.5ms.
RequestLog::Entry entry(const std::string& path) {
    return {"127.0.0.1", "POST",      path,   200,
            "save",      "000000042", "TRUE", std::chrono::microseconds(1500)};
}

// With the default empty text, find returns 0 for each line, so the call counts every line.
std::size_t lines(const std::string& text, const std::string& containing = "") {
    std::istringstream in(text);
    std::size_t count = 0;
    for (std::string line; std::getline(in, line);)
        count += line.find(containing) != std::string::npos;
    return count;
}

// Lines are written by the log's own thread; a clean stop writes every one queued.
TEST(RequestLog, AStopWritesEveryQueuedLine) {
    std::ostringstream out;
    constexpr int kThreads = 8, kEach = 2000;
    {
        RequestLog log(out);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < kEach; ++i) log.write(entry("/t" + std::to_string(t)));
            });
        // The writers must be joined while the log still exists; its destructor at the closing
        // brace then drains the queue, so 8 x 2000 = 16000 lines can be expected.
        for (auto& thread : threads) thread.join();
    }
    EXPECT_EQ(lines(out.str()), std::size_t{kThreads * kEach});
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(lines(out.str(), " /t" + std::to_string(t) + " "), std::size_t{kEach});
}

TEST(RequestLog, FlushWritesWhatCameBefore) {
    std::ostringstream out;
    RequestLog log(out);
    log.write(entry("/first"));
    log.flush();
    EXPECT_EQ(lines(out.str(), "/first"), 1u);
}

TEST(RequestLog, LinesAreOneLineOfPrintableText) {
    // A path of 500 letters is cut to 120, and the status must still follow it.
    struct Case {
        std::string path, expected;
    } cases[] = {
        {"/a\nFAKE 200", " /a?FAKE 200 200 "},
        {"/\x1b[31m", "/?[31m"},
        {"", " - "},
        {std::string(500, 'p'), " " + std::string(120, 'p') + " 200"},
    };
    for (const auto& c : cases) {
        std::string line = RequestLog::format(entry(c.path));
        EXPECT_EQ(lines(line), 1u) << c.path;
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
    }
    std::string line = RequestLog::format(entry("/x"));
    EXPECT_NE(line.find("flag=save ucode=000000042 errcode=TRUE 1.5ms"), std::string::npos) << line;
}

// The time stamp is formatted once a second; each line still carries its own second.
TEST(RequestLog, EachLineHasItsOwnTime) {
    const std::pair<std::time_t, std::string> times[] = {{0, "1970-01-01T00:00:00Z "},
                                                         {0, "1970-01-01T00:00:00Z "},
                                                         {86401, "1970-01-02T00:00:01Z "},
                                                         {0, "1970-01-01T00:00:00Z "}};
    for (const auto& [time, stamp] : times) {
        RequestLog::Entry e = entry("/x");
        e.time = time;
        // rfind with position 0 matches just at the start, so the stamp has to open the line.
        EXPECT_EQ(RequestLog::format(e).rfind(stamp, 0), 0u) << RequestLog::format(e);
    }
}

}  // namespace
}  // namespace tolka::server::test
