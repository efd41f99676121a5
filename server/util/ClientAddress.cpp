/*
 * Addresses are compared as text, so the trusted list and each address checked against it go
 * through canonical() first. resolve() builds on that to choose between the peer and the forwarded
 * address, while limitKey() works on its own.
 */
#include "server/util/ClientAddress.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

namespace tolka::server {

ClientAddress::ClientAddress(const std::vector<std::string>& trusted) {
    for (const auto& address : trusted) {
        std::string written = canonical(address);
        if (!written.empty()) trusted_.push_back(written);
    }
}

std::string ClientAddress::canonical(const std::string& address) {
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &v4, text, sizeof text);
        return text;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, address.c_str(), &v6) != 1) return {};
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
        // A mapped address holds the IPv4 one in its last four bytes, already in network order.
        std::memcpy(&v4, v6.s6_addr + 12, 4);
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &v4, text, sizeof text);
        return text;
    }
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(AF_INET6, &v6, text, sizeof text);
    return text;
}

bool ClientAddress::trusted(const std::string& address) const {
    std::string written = canonical(address);
    return !written.empty() &&
           std::find(trusted_.begin(), trusted_.end(), written) != trusted_.end();
}

std::string ClientAddress::resolve(const std::string& peer, const std::string* forwardedFor) const {
    if (forwardedFor == nullptr || !trusted(peer)) return peer;
    // Without a comma rfind gives npos, and npos + 1 wraps to 0, so the whole header is taken.
    std::string last = forwardedFor->substr(forwardedFor->rfind(',') + 1);
    auto first = last.find_first_not_of(" \t");
    auto end = last.find_last_not_of(" \t");
    if (first == std::string::npos) return peer;
    std::string written = canonical(last.substr(first, end - first + 1));
    return written.empty() ? peer : written;
}

std::string ClientAddress::limitKey(const std::string& address) {
    in6_addr v6{};
    if (address.find(':') == std::string::npos || inet_pton(AF_INET6, address.c_str(), &v6) != 1)
        return address;
    // Clears the lower 64 bits: 2001:db8:1:2:3:4:5:6 becomes 2001:db8:1:2::/64.
    std::memset(v6.s6_addr + 8, 0, 8);
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(AF_INET6, &v6, text, sizeof text);
    return std::string(text) + "/64";
}

}  // namespace tolka::server
