#include "game/net/Identity.h"

#include <filesystem>

#include "game/Main.h"
#include "runtime/storage/Storage.h"

namespace tolka {

namespace {

// 64 hex digits as the server issues them; anything else is a damaged file.
bool wellFormedToken(const std::string& token) {
    if (token.size() != 64) return false;
    for (char c : token) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

bool wellFormedCustno(const std::string& custno) {
    if (custno.size() > 16) return false;
    for (char c : custno) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

Identity Identity::parse(const std::string& record) {
    Identity identity;
    const std::size_t bar = record.find('|');
    identity.custno = record.substr(0, bar);
    if (bar != std::string::npos) identity.nick = record.substr(bar + 1);
    return identity;
}

Identity Identity::read() {
    rt::Storage& storage = Main::runtime().storage();
    Identity identity;
    if (const auto record = storage.readString(IDENTITY_FILE)) identity = parse(*record);
    // A damaged record names no account: the device logs in afresh and finds its own again.
    if (!identity.custno.empty() && !wellFormedCustno(identity.custno)) identity = Identity{};
    if (const auto token = storage.readString(TOKEN_FILE); token && wellFormedToken(*token))
        identity.token = *token;
    return identity;
}

void Identity::writeIdentity(const std::string& custno, const std::string& nick) {
    Main::runtime().storage().writeString(IDENTITY_FILE, custno + "|" + nick);
}

void Identity::writeToken(const std::string& token) {
    rt::Storage& storage = Main::runtime().storage();
    if (!storage.writeString(TOKEN_FILE, token)) return;
    // The token lets whoever holds it act as the player.
    std::error_code ignored;
    std::filesystem::permissions(
        storage.directory() / TOKEN_FILE,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        std::filesystem::perm_options::replace, ignored);
}

}  // namespace tolka
