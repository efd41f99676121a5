#include "server/app/RequestLog.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ostream>

namespace tolka::server {
namespace {

// Entries waiting beyond this make requests wait for the writer, so a stalled output cannot
// take the server's memory; lines are never dropped.
constexpr std::size_t kMaxQueued = 100000;
constexpr auto kGather = std::chrono::milliseconds(5);

// Printable and short, so a crafted path cannot forge log lines.
void appendClean(std::string& out, const std::string& text, std::size_t limit) {
    if (text.empty()) {
        out += '-';
        return;
    }
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        char c = text[i];
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
}

// The time of a line, formatted once a second: gmtime takes the C library's time-zone lock.
void appendStamp(std::string& out, std::time_t time) {
    thread_local std::time_t formatted = -1;
    thread_local char stamp[32];
    if (time != formatted) {
        std::tm utc{};
        gmtime_r(&time, &utc);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
        formatted = time;
    }
    out += stamp;
}

}  // namespace

RequestLog::RequestLog(std::ostream& out) : out_(out), writer_([this] { run(); }) {}

RequestLog::~RequestLog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

std::string RequestLog::format(const Entry& entry) {
    std::string line;
    append(line, entry);
    return line;
}

void RequestLog::append(std::string& line, const Entry& e) {
    appendStamp(line, e.time);
    line += ' ';
    appendClean(line, e.remoteAddress, 64);
    line += ' ';
    appendClean(line, e.method, 8);
    line += ' ';
    appendClean(line, e.path, 120);
    char number[16];
    const auto end = std::to_chars(number, number + sizeof number, e.status).ptr;
    line += ' ';
    line.append(number, end);
    if (!e.flag.empty() || !e.errcode.empty()) {
        line += " flag=";
        appendClean(line, e.flag, 40);
        line += " ucode=";
        appendClean(line, e.ucode, 16);
        line += " errcode=";
        appendClean(line, e.errcode, 16);
    }
    char elapsed[32];
    const int length = std::snprintf(
        elapsed, sizeof elapsed, " %gms\n",
        std::chrono::duration_cast<std::chrono::microseconds>(e.elapsed).count() / 1000.0);
    line.append(elapsed, static_cast<std::size_t>(std::max(0, length)));
}

void RequestLog::write(Entry entry) {
    entry.time = std::time(nullptr);
    std::unique_lock lock(mutex_);
    caughtUp_.wait(lock, [this] { return queue_.size() < kMaxQueued || stopping_; });
    queue_.push_back(std::move(entry));
    ++queued_;
    // Only a writer that sleeps for want of entries is woken: a busy one gathers by itself.
    if (writerIdle_) {
        writerIdle_ = false;
        wake_.notify_one();
    }
}

void RequestLog::flush() {
    std::unique_lock lock(mutex_);
    const uint64_t target = queued_;
    flushTarget_ = std::max(flushTarget_, target);
    wake_.notify_one();
    caughtUp_.wait(lock, [&] { return written_ >= target; });
}

void RequestLog::run() {
    std::vector<Entry> batch;
    std::string text;
    std::unique_lock lock(mutex_);
    while (true) {
        writerIdle_ = true;
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        writerIdle_ = false;
        // The lines of the next moment go out with this one, in one write.
        wake_.wait_for(lock, kGather, [this] { return stopping_ || written_ < flushTarget_; });
        if (queue_.empty()) return;
        batch.swap(queue_);
        lock.unlock();
        text.clear();
        for (const auto& entry : batch) append(text, entry);
        out_ << text << std::flush;
        lock.lock();
        written_ += batch.size();
        batch.clear();
        caughtUp_.notify_all();
    }
}

HttpHandler RequestLog::logged(HttpHandler handler) {
    return [this, handler = std::move(handler)](const HttpRequest& request) {
        auto started = std::chrono::steady_clock::now();
        auto response = handler(request);
        write({request.remoteAddress, request.method, request.path, response.status, "", "", "",
               std::chrono::steady_clock::now() - started});
        return response;
    };
}

}  // namespace tolka::server
