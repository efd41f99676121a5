/*
 * Holds the mail list in memory and compares its first number with the one in storage to decide on
 * the new-mail mark. init() only reads the stored number and readNew() writes it, so a mark the
 * player has not looked at returns after a restart.
 */
#include "game/manager/MailMgr.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/Main.h"
#include "runtime/storage/Storage.h"

namespace tolka {

MailMgr& MailMgr::getInstance() {
    static MailMgr instance;
    return instance;
}

void MailMgr::reset() {
    _data.clear();
    _lastSeq = 0;
    _newFlag = false;
}

void MailMgr::init(const nlohmann::json& list) {
    reset();
    if (list.is_array()) {
        for (const nlohmann::json& element : list) {
            if (element.is_object()) _data.push_back(MailData::from(element));
        }
    }
    if (_data.empty()) return;
    _lastSeq = Main::runtime().storage().readInt(MAIL_READ_FILE).value_or(0);
    // With 40 stored and 42 in front, the mark is set and 42 waits in _lastSeq for readNew().
    if (_data.front().seqnum > _lastSeq) {
        _newFlag = true;
        _lastSeq = _data.front().seqnum;
    }
}

void MailMgr::readNew() {
    if (!_newFlag) return;
    _newFlag = false;
    Main::runtime().storage().writeInt(MAIL_READ_FILE, _lastSeq);
}

const MailData& MailMgr::getData(int index) const {
    static const MailData none;
    if (index < 0 || index >= getNum()) return none;
    return _data[static_cast<std::size_t>(index)];
}

void MailMgr::removeMail(int seqnum) {
    const auto it = std::find_if(_data.begin(), _data.end(),
                                 [seqnum](const MailData& mail) { return mail.seqnum == seqnum; });
    if (it != _data.end()) _data.erase(it);
}

}  // namespace tolka
