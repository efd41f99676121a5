/*
 * Passes the player's customer number to the chosen offerwall extension. init() must come first:
 * _made stays false in debug builds and turns false again on release(), and the show methods then
 * return before getInstance() could make a wrapper.
 */
#include "game/manager/OfferwallMgr.h"

#include "game/extensions/AdSyncANE.h"
#include "game/extensions/TnkANE.h"
#include "game/net/ConnectMgr.h"

namespace tolka {

OfferwallMgr& OfferwallMgr::getInstance() {
    static OfferwallMgr instance;
    return instance;
}

void OfferwallMgr::init(bool debug) {
    _debug = debug;
    if (_debug) return;
    TnkANE::getInstance();
    AdSyncANE::getInstance();
    _made = true;
}

void OfferwallMgr::showTNK() {
    if (!_made) return;
    TnkANE& tnk = TnkANE::getInstance();
    // The customer number is set before the list opens.
    tnk.setCustno(ConnectMgr::getInstance().getCustno());
    tnk.showAdList();
}

void OfferwallMgr::showAdSync() {
    if (!_made) return;
    AdSyncANE::getInstance().list(ConnectMgr::getInstance().getCustno());
}

void OfferwallMgr::show(int kind) {
    if (kind == TNK) showTNK();
    if (kind == ADSYNC) showAdSync();
}

void OfferwallMgr::release() {
    TnkANE::dispose();
    AdSyncANE::dispose();
    _made = false;
}

}  // namespace tolka
