/*
 * Builds the friend list from the phone's contacts and narrows it to players. init fills names and
 * numbers, and setRealFriend then drops the contacts the server's reply does not name and adds
 * stages and pictures. The four lists are parallel: one index means one person in all of them once
 * setRealFriend has run, so an entry must be added or removed in step.
 */
#include "game/manager/FriendMgr.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/Main.h"
#include "game/extensions/ContactMgr.h"
#include "game/net/ConnectMgr.h"
#include "runtime/json/JsonRead.h"

namespace tolka {

FriendMgr& FriendMgr::getInstance() {
    static FriendMgr instance;
    return instance;
}

void FriendMgr::reset() {
    _myNick.clear();
    _myNumber.clear();
    _friNameList.clear();
    _friNumberList.clear();
    _friStageList.clear();
    _friThumbList.clear();
}

std::string FriendMgr::removeNonDisit(const std::string& number) {
    std::string digits;
    std::copy_if(number.begin(), number.end(), std::back_inserter(digits),
                 [](char c) { return c >= '0' && c <= '9'; });
    return digits;
}

std::string FriendMgr::normalise(const std::string& number) {
    const std::string digits = removeNonDisit(number);
    // Keeping the end makes different spellings of a number equal: 12 digits with a country code
    // lose the first two, 11 digits with a leading 0 lose that 0.
    return digits.size() > NUMBER_DIGITS ? digits.substr(digits.size() - NUMBER_DIGITS) : digits;
}

void FriendMgr::init() {
    _friNameList.clear();
    _friNumberList.clear();
    _friStageList.clear();
    _friThumbList.clear();
    ContactMgr& contacts = ContactMgr::getInstance();
    _myNumber = normalise(contacts.getMyPhoneNumber());
    if (_myNumber.empty()) return;
    // The own number goes in before the contacts, so the duplicate check below also skips a
    // contact that holds it.
    _friNameList.push_back(_myNick);
    _friNumberList.push_back(_myNumber);
    for (const ContactRecord& contact : contacts.getContactsSimple()) {
        const std::string number = normalise(contact.phones);
        // A contact shorter than ten digits is left out; for a number listed twice the first
        // contact's name stays.
        if (number.size() < NUMBER_DIGITS) continue;
        if (std::find(_friNumberList.begin(), _friNumberList.end(), number) != _friNumberList.end())
            continue;
        _friNameList.push_back(contact.compositename);
        _friNumberList.push_back(number);
    }
}

void FriendMgr::setMyNick(const std::string& nick) {
    _myNick = nick;
    // Before init the list is empty and the nickname just waits in _myNick, from where init takes
    // it.
    if (!_friNameList.empty()) _friNameList.front() = nick;
}

std::string FriendMgr::getFriNameAsNumber(const std::string& number) const {
    const auto it = std::find(_friNumberList.begin(), _friNumberList.end(), number);
    if (it == _friNumberList.end()) return "";
    return _friNameList[static_cast<std::size_t>(it - _friNumberList.begin())];
}

void FriendMgr::setRealFriend(const nlohmann::json& list) {
    // Index 0 is the player and is not looked up in the reply, so it gets stage 0 and no picture
    // here.
    _friStageList.assign(1, 0);
    _friThumbList.assign(1, "");
    if (_friNumberList.empty()) {
        _friStageList.clear();
        _friThumbList.clear();
        return;
    }
    std::size_t i = 1;
    while (i < _friNumberList.size()) {
        const nlohmann::json* player = nullptr;
        // A reply that is no array matches nobody, which leaves just the player in the lists.
        if (list.is_array()) {
            for (const nlohmann::json& element : list) {
                // Compared as exact text, so "mobile" has to carry the same ten-digit form that
                // normalise gives.
                if (rt::stringOf(element, "mobile") == _friNumberList[i]) {
                    player = &element;
                    break;
                }
            }
        }
        if (!player) {
            _friNumberList.erase(_friNumberList.begin() + static_cast<std::ptrdiff_t>(i));
            _friNameList.erase(_friNameList.begin() + static_cast<std::ptrdiff_t>(i));
            // The index stays put because the next contact has moved into its place. With own, A,
            // B and a reply naming B, A is erased at 1 and B is then matched at 1.
            continue;
        }
        _friStageList.push_back(rt::intOf(*player, "mis_stage"));
        _friThumbList.push_back(rt::stringOf(*player, "user_thumb"));
        ++i;
    }
}

void FriendMgr::sendInviteMsg() {
    const std::string link = ConnectMgr::getInstance().storePageAddress();
    if (Main::LANG == "ko") {
        ContactMgr::getInstance().shareTxt("초대하기", "무니의 Tolka",
                                           "무니의 Tolka 같이해요~\n " + link);
    } else {
        ContactMgr::getInstance().shareTxt("INVITE", "Muni's Tolka",
                                           "Invite Muni's Tolka game~\n " + link);
    }
}

}  // namespace tolka
