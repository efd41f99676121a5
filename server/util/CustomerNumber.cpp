/*
 * Converts between account ids and their nine-digit text, and derives the profile picture's path
 * from that text.
 */
#include "server/util/CustomerNumber.h"

#include <cstdio>

namespace tolka::server {

// Pads but never cuts: 42 becomes "000000042", while an id above kMaxId gets ten digits, which
// parse() rejects.
std::string CustomerNumber::format(int64_t id) {
    char text[24];
    std::snprintf(text, sizeof text, "%09lld", static_cast<long long>(id));
    return text;
}

std::optional<int64_t> CustomerNumber::parse(const std::string& text) {
    if (text.size() != 9) return std::nullopt;
    int64_t id = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Nine digits reach at most 999999999, so this cannot overflow.
        id = id * 10 + (c - '0');
    }
    if (id == 0) return std::nullopt;
    return id;
}

int CustomerNumber::folder(const std::string& custno) {
    if (custno.size() < 9) return 0;
    int value = 0;
    // "000123456" gives folder 456, and "000123007" gives 7.
    for (std::size_t i = 6; i < 9; ++i) {
        char c = custno[i];
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string CustomerNumber::picturePath(const std::string& custno) {
    return "/fileupload/android/Tolka/profile/" + std::to_string(folder(custno)) + "/" + custno +
           ".profile_img";
}

}  // namespace tolka::server
