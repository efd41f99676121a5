/*
 * Builds the click-log request from ConnectMgr's web host, a game code and the place of the click,
 * then sends it one way; callers such as HouseAdMgr get no result back.
 */
#include "game/manager/HouseClickLog.h"

#include "game/net/ConnectMgr.h"
#include "game/net/OneWayGet.h"
#include "game/net/RequestChannel.h"
#include "runtime/net/HttpLoader.h"

namespace tolka {

std::string HouseClickLog::address(const std::string& host, const std::string& gid,
                                   const std::string& clickType) {
    return host + PATH + "?" +
           rt::HttpLoader::formEncode(
               {{"gid", gid}, {"c_type", clickType}, {"ran", RequestChannel::randomFraction()}});
}

void HouseClickLog::send(const std::string& gid, const std::string& clickType) {
    sendOneWayGet(address(ConnectMgr::getInstance().webHost(), gid, clickType));
}

}  // namespace tolka
