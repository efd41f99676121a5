#pragma once

#include <string>

namespace tolka {

// A GET whose answer nobody reads (click logs, the push registry). The transfer belongs to the
// runtime's HTTP client and ends with it, so no caller has to keep anything alive.
void sendOneWayGet(const std::string& url);

}  // namespace tolka
