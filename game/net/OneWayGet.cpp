#include "game/net/OneWayGet.h"

#include "game/Main.h"
#include "runtime/net/HttpClient.h"

namespace tolka {

namespace {
// Nobody waits for the answer, but no transfer may stay open for ever.
constexpr long TRANSFER_LIMIT_MS = 60000;
}  // namespace

void sendOneWayGet(const std::string& url) {
    rt::HttpRequest request;
    request.method = rt::HttpRequest::Method::Get;
    request.url = url;
    request.timeoutMs = TRANSFER_LIMIT_MS;
    Main::runtime().http().start(request, [](const rt::HttpResponse&) {});
}

}  // namespace tolka
