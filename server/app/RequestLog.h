#pragma once

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <iosfwd>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/http/HttpServer.h"

namespace tolka::server {

// One line per request: time, peer, method, path, status, and for actions the flag, customer
// number and reply code. Never the query, the body, the envelope or a token.
//
// Requests only queue their entries; a thread of the log's own formats and writes them, those
// of a few milliseconds at once, so no request waits for the output or for another request's
// line, and a busy server wakes the writer only to end it. Every entry
// queued is written by flush() and by the destructor.
class RequestLog {
  public:
    struct Entry {
        std::string remoteAddress, method, path;
        int status = 0;
        std::string flag, ucode, errcode;
        std::chrono::steady_clock::duration elapsed{};
        std::time_t time = 0;  // set by write()
    };

    explicit RequestLog(std::ostream& out);
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    void write(Entry entry);
    // Returns once every entry written before it is on the stream, flushed.
    void flush();
    // A handler that writes its request's line after answering.
    HttpHandler logged(HttpHandler handler);

    static std::string format(const Entry& entry);
    static void append(std::string& text, const Entry& entry);  // format(), onto text

  private:
    void run();

    std::ostream& out_;
    std::mutex mutex_;
    std::condition_variable wake_;      // the writer: entries are waiting, or the end
    std::condition_variable caughtUp_;  // flush() and full queues: the writer wrote a batch
    std::vector<Entry> queue_;
    uint64_t queued_ = 0;       // entries ever queued
    uint64_t written_ = 0;      // entries ever written
    uint64_t flushTarget_ = 0;  // entries a flush() waits for
    bool writerIdle_ = false;   // the writer waits for entries and must be woken
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace tolka::server
