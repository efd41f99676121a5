#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "game/manager/MailData.h"

namespace tolka {

// The mails of the last mail-list reply and whether one of them is newer than the last one the
// player has seen (kept in the mail-read file).
class MailMgr {
  public:
    static constexpr const char* MAIL_READ_FILE = "com.zad.mellune.mailread";

    static MailMgr& getInstance();

    MailMgr(const MailMgr&) = delete;
    MailMgr& operator=(const MailMgr&) = delete;

    // No mails, no mark.
    void reset();

    // Replaces the mails by the reply's list (newest first) and sets the new-mail mark when the
    // first is newer than the last one seen.
    void init(const nlohmann::json& list);
    // Clears the mark and remembers the newest number as seen.
    void readNew();
    int getNum() const { return static_cast<int>(_data.size()); }
    // The mail at index; an empty mail outside the list.
    const MailData& getData(int index) const;
    // Removes the first mail with that number.
    void removeMail(int seqnum);
    bool newFlag() const { return _newFlag; }

  private:
    MailMgr() = default;

    std::vector<MailData> _data;
    int _lastSeq = 0;
    bool _newFlag = false;
};

}  // namespace tolka
