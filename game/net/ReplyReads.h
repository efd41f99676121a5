#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tolka {

// How the client reads a reply member.
enum class Reads {
    Int,     // a whole number
    Number,  // a number, also written as decimal text (the version)
    Text,    // a string
    List,    // an array it walks
    Object,  // an object it reads members of
};

// One member an action's reply steps read, as a JSON pointer into the reply. A "*" step stands
// for every element of an array ("/result/list/*/seqnum").
struct ReadField {
    std::string pointer;
    Reads as;
};

// What the client reads of each action's reply, and the check it makes before acting on one:
// a reply that lacks a member or holds one of another kind is not acted upon, so a broken
// reply can never write garbage into the record.
class ReplyReads {
  public:
    // The members read from a successful reply of the action ("rank_week", "load"...); empty
    // for an action whose reply is not read.
    static const std::vector<ReadField>& of(std::string_view flag);
    // The totals a reply of the action carries even when refused (the top bar then shows what
    // the server holds); empty for actions without them.
    static const std::vector<ReadField>& totalsOf(std::string_view flag);
    // Every action whose reply the client reads something of.
    static std::vector<std::string> actions();

    // True when every member is present and readable as the client reads it: an Int may also
    // come as integral decimal text or a whole number written as 5.0, as the lenient readers take
    // it.
    static bool holds(const nlohmann::json& reply, const std::vector<ReadField>& fields);
    // The members missing or of another JSON type than read, for a server that must send
    // exactly the types read (an Int as a JSON integer...); empty when all agree.
    static std::vector<std::string> mismatches(const nlohmann::json& reply,
                                               const std::vector<ReadField>& fields);
};

}  // namespace tolka
