#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tolka::server {

// Customer numbers are account ids written with nine digits ("000123456").
class CustomerNumber {
  public:
    static constexpr int64_t kMaxId = 999'999'999;

    static std::string format(int64_t id);
    // The id of a well-formed number: exactly nine digits, not all zero.
    static std::optional<int64_t> parse(const std::string& text);
    // The picture folder: the number written by the 7th to 9th characters, 0 when those are
    // missing or not digits.
    static int folder(const std::string& custno);
    // Path of the profile picture under the server's root.
    static std::string picturePath(const std::string& custno);
};

}  // namespace tolka::server
