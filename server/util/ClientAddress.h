#pragma once

#include <string>
#include <vector>

namespace tolka::server {

// Who a request comes from, for the per-address limits and the request log.
class ClientAddress {
  public:
    explicit ClientAddress(const std::vector<std::string>& trusted);

    // The peer itself, or, when the peer is trusted and says whom it forwards for
    // (X-Forwarded-For), the last address it names: the one the trusted peer saw.
    std::string resolve(const std::string& peer, const std::string* forwardedFor) const;
    bool trusted(const std::string& address) const;
    // The key the per-address limits count: an IPv4 address as it is, an IPv6 address by its
    // /64 network, which one subscriber usually holds whole.
    static std::string limitKey(const std::string& address);
    // The same address written the same way ("::FFFF:1.2.3.4" -> "1.2.3.4"); "" when it is none.
    static std::string canonical(const std::string& address);

  private:
    std::vector<std::string> trusted_;
};

}  // namespace tolka::server
