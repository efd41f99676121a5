#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace tolka {

// One gift of the mailbox.
struct MailData {
    int seqnum = 0;        // a newer mail has a higher number
    std::string s_custno;  // sender's customer number
    std::string s_nick;    // sender's nickname (wire "nick")
    std::string type;      // "BE" strawberries, "AGD" gold, "ARB" rubies, "ACH" a character
    int data = 0;          // amount

    // Reads one element of the mail-list reply.
    static MailData from(const nlohmann::json& element);
};

}  // namespace tolka
