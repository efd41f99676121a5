#pragma once

#include <string>

namespace tolka {

// Tells the maker's web host that a promotion of another game was clicked, and where: "alert"
// (the install prompt), "banner" (the house banner) or "icon" (the exit popup). A GET whose
// answer nobody reads; a fresh "ran" keeps caches from answering it.
class HouseClickLog {
  public:
    static constexpr const char* PATH = "/minigame/house_icon_log.php";

    // host + PATH + "?gid=...&c_type=...&ran=...", every value percent-encoded so that a code
    // holding "&", "=" or "#" stays one value.
    static std::string address(const std::string& host, const std::string& gid,
                               const std::string& clickType);
    // Sends the log to the web host ConnectMgr talks to.
    static void send(const std::string& gid, const std::string& clickType);
};

}  // namespace tolka
