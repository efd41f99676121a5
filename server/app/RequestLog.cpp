#include "server/app/RequestLog.h"

#include <ctime>
#include <iomanip>
#include <ostream>
#include <sstream>

namespace tolka::server {
namespace {

// Printable and short, so a crafted path cannot forge log lines.
std::string clean(const std::string& text, std::size_t limit = 120) {
    std::string out;
    for (char c : text.substr(0, limit)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    return out.empty() ? "-" : out;
}

}  // namespace

void RequestLog::write(const Entry& e) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::ostringstream line;
    line << std::put_time(&utc, "%Y-%m-%dT%H:%M:%SZ") << ' ' << clean(e.remoteAddress, 64) << ' '
         << clean(e.method, 8) << ' ' << clean(e.path) << ' ' << e.status;
    if (!e.flag.empty() || !e.errcode.empty())
        line << " flag=" << clean(e.flag, 40) << " ucode=" << clean(e.ucode, 16)
             << " errcode=" << clean(e.errcode, 16);
    line << ' ' << std::chrono::duration_cast<std::chrono::microseconds>(e.elapsed).count() / 1000.0
         << "ms\n";
    std::lock_guard lock(mutex_);
    out_ << line.str() << std::flush;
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
