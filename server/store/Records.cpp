/*
 * Turns a currency into its lowercase word, with "?" for a value outside the enum.
 */
#include "server/store/Records.h"

namespace tolka::server {

const char* currencyName(Currency currency) {
    switch (currency) {
        case Currency::Gold:
            return "gold";
        case Currency::Ruby:
            return "ruby";
        case Currency::Berry:
            return "berry";
    }
    return "?";
}

}  // namespace tolka::server
