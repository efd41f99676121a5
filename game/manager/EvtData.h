#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace tolka {

// One timed event of the event reply, as the server sent it.
struct EvtData {
    std::string type;
    int sdate = 0;  // start, server seconds
    int edate = 0;  // end, server seconds
    std::string desc;
    std::string banner_k;  // Korean banner picture address
    std::string banner_e;  // English banner picture address
    std::string data;

    // Reads one element of the reply; members that are missing or unusable stay empty or 0.
    static EvtData from(const nlohmann::json& element);
};

}  // namespace tolka
