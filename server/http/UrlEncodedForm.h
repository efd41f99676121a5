#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tolka::server {

// Decodes an application/x-www-form-urlencoded body ("a=1&b=x+y%21") into its fields; a
// repeated field keeps its last value. False, with the fields read so far, when a field has no
// "=" or a "%" is not followed by two hex digits.
bool decodeUrlEncodedForm(std::string_view text, std::map<std::string, std::string>& fields);

}  // namespace tolka::server
