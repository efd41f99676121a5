#pragma once

#include <cstdint>

#include "server/offerwall/OfferCallback.h"
#include "server/store/Store.h"

namespace tolka::server {

// Credits the rubies of a signed offerwall callback, once per transaction id, with a ledger
// row, in one transaction. The signature is checked by the caller.
class OfferCredits {
  public:
    enum class Outcome { Credited, Replayed, UnknownAccount, BadAmount, TooRich };
    struct Result {
        Outcome outcome = Outcome::Credited;
        int64_t ruby = 0;  // the account's rubies after the credit (Credited only)
    };

    OfferCredits(Store& store, int64_t maxRuby) : store_(store), maxRuby_(maxRuby) {}

    Result credit(const OfferCallback& callback, int64_t now) const;

  private:
    Store& store_;
    int64_t maxRuby_;
};

}  // namespace tolka::server
