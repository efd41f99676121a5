/*
 * Turns the contact list of a request into distinct ten-digit numbers, once the list's size and
 * the player's lookup rate have passed their limits.
 */
#include "server/actions/Contacts.h"

#include <set>

#include "server/actions/PlayerRecord.h"

namespace tolka::server {

std::vector<std::string> Contacts::numbers(ActionCall& call) {
    auto listed = call.value.textList("friend", call.limits.contactsPerCall());
    call.limits.contactLookup(call.me().id, call.now());
    std::set<std::string> numbers;
    for (const auto& number : listed) {
        std::string digits = PlayerRecord::phoneDigits(number);
        // Numbers with fewer digits are left out without an error.
        if (digits.size() == 10) numbers.insert(digits);
    }
    return {numbers.begin(), numbers.end()};
}

}  // namespace tolka::server
