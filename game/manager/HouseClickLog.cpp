#include "game/manager/HouseClickLog.h"

#include "game/Main.h"
#include "game/net/ConnectMgr.h"
#include "game/net/RequestChannel.h"
#include "runtime/net/HttpLoader.h"

namespace tolka {

namespace {
// Nobody waits for the answer, but no transfer may stay open for ever.
constexpr long TRANSFER_LIMIT_MS = 60000;
}  // namespace

std::string HouseClickLog::address(const std::string& host, const std::string& gid,
                                   const std::string& clickType) {
    return host + PATH + "?gid=" + rt::HttpLoader::urlEncode(gid) +
           "&c_type=" + rt::HttpLoader::urlEncode(clickType) +
           "&ran=" + rt::HttpLoader::urlEncode(RequestChannel::randomFraction());
}

void HouseClickLog::send(const std::string& gid, const std::string& clickType) {
    rt::HttpRequest request;
    request.method = rt::HttpRequest::Method::Get;
    request.url = address(ConnectMgr::getInstance().webHost(), gid, clickType);
    request.timeoutMs = TRANSFER_LIMIT_MS;
    // The runtime's client drops the transfer with itself, so nothing outlives it.
    Main::runtime().http().start(request, [](const rt::HttpResponse&) {});
}

}  // namespace tolka
