#pragma once

#include <functional>
#include <map>
#include <string>

#include "server/actions/ActionCall.h"
#include "server/actions/ActionReply.h"

namespace tolka::server {

// How an action is served: where it is sent, whether it needs the caller's account (customer
// number and session token), whether it changes anything, and whether its refusals carry the
// caller's totals: the client adopts the totals of some replies without reading errcode.
struct ActionEntry {
    enum class Access { Public, Account };
    enum class Mode { Read, Write };
    enum class Refusals { Plain, WithTotals };

    Endpoint endpoint = Endpoint::Action;
    Access access = Access::Account;
    Mode mode = Mode::Write;
    std::function<ActionReply(ActionCall&)> run;
    Refusals refusals = Refusals::Plain;
};

class ActionTable {
  public:
    void add(const std::string& flag, ActionEntry entry) { entries_[flag] = std::move(entry); }
    const ActionEntry* find(const std::string& flag) const {
        auto found = entries_.find(flag);
        return found == entries_.end() ? nullptr : &found->second;
    }

  private:
    std::map<std::string, ActionEntry> entries_;
};

}  // namespace tolka::server
