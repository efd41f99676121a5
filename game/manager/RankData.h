#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace tolka {

// One row of a ranking list.
struct RankData {
    std::string custno;  // wire "id"
    std::string nick;    // the nickname, or in the friend lists the contact name
    int score = 0;
    int level = 0;
    std::string thumb;
    int avatar = -1;     // catalogue index of the character beside the row, -1 for none
    std::string mobile;  // friend lists only
    // Friend lists: "Y" accepts strawberries, "N" refuses them, "T" one was sent today.
    std::string berryYN = "Y";

    // A row of the reply with the fields every list has.
    static RankData from(const nlohmann::json& row);
};

}  // namespace tolka
