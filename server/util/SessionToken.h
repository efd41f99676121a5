#pragma once

#include <string>

namespace tolka::server {

// The secret that proves a request comes from the account's own device. Only its hash is
// stored, so a copy of the database does not let anyone act as a player.
class SessionToken {
  public:
    static std::string generate();                      // 32 random bytes as hex
    static std::string hash(const std::string& token);  // hex SHA-256
    // Compares in a time that does not depend on where the texts differ.
    static bool matches(const std::string& token, const std::string& storedHash);
};

}  // namespace tolka::server
