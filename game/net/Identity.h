#pragma once

#include <string>

namespace tolka {

// Who the player is on this device: the customer number and nickname of the identity file
// ("custno|nickname", length-prefixed) and the session token kept beside it in a file of its
// own, readable by the owner alone. A missing, truncated or unreadable file counts as absent.
struct Identity {
    static constexpr const char* IDENTITY_FILE = "com.zad.mellune.data1";
    static constexpr const char* TOKEN_FILE = "com.zad.mellune.token";

    std::string custno;
    std::string nick;
    std::string token;

    // The files of the private storage directory.
    static Identity read();
    // Replaces the identity file; a failure is ignored (the values stay known for this run).
    static void writeIdentity(const std::string& custno, const std::string& nick);
    // Replaces the token file, owner-only.
    static void writeToken(const std::string& token);
    // "custno|nickname" split at the first "|" (a nickname may hold "|").
    static Identity parse(const std::string& record);
};

}  // namespace tolka
