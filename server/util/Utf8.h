#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolka::server {

// Helpers for text that comes from phones and goes into replies, logs and the database.
class Utf8 {
  public:
    // At most maxBytes of text, never ending inside a multi-byte character, so a shortened
    // value stays valid UTF-8 wherever it is written.
    static std::string prefix(std::string_view text, std::size_t maxBytes);
    // NUL, the other C0 controls, DEL and the C1 controls. PostgreSQL cuts text at a NUL while
    // SQLite keeps it, so two values that differ after one would be one value on one store.
    static bool hasControl(std::string_view text);
};

}  // namespace tolka::server
