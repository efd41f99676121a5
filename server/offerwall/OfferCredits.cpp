/*
 * Turns a callback into a ruby credit. The amount and the customer number are parsed first,
 * without the store; then one transaction finds the account, records the transaction id, grants
 * the rubies and saves the account, so a grant that fails leaves no recorded id behind.
 */
#include "server/offerwall/OfferCredits.h"

#include <charconv>

#include "server/actions/ActionReply.h"
#include "server/actions/Wallet.h"
#include "server/util/CustomerNumber.h"

namespace tolka::server {

OfferCredits::Result OfferCredits::credit(const OfferCallback& callback, int64_t now) const {
    int64_t ruby = 0;
    const char* end = callback.ruby.data() + callback.ruby.size();
    auto [stop, error] = std::from_chars(callback.ruby.data(), end, ruby);
    // from_chars stops at the first character that does not fit the number, so "50x" leaves stop
    // short of end and is refused, as are "0" and "-5".
    if (error != std::errc() || stop != end || ruby < 1 || ruby > maxRuby_)
        return {Outcome::BadAmount};
    const std::optional<int64_t> id = CustomerNumber::parse(callback.custno);
    if (!id) return {Outcome::UnknownAccount};

    Result result;
    try {
        store_.write([&](StoreTx& tx) {
            std::optional<Account> account = tx.lockAccount(*id);
            if (!account) {
                result = {Outcome::UnknownAccount};
                return;
            }
            // False means the id is already recorded, so a repeat leaves before the wallet is
            // touched.
            if (!tx.recordOfferCredit({callback.transactionId, callback.service, *id,
                                       callback.offer, ruby, now})) {
                result = {Outcome::Replayed};
                return;
            }
            const Account before = *account;
            Wallet(tx, *account, now, "offer:" + callback.service, callback.transactionId)
                .grant(Currency::Ruby, ruby);
            tx.updateAccount(*account, before);
            result = {Outcome::Credited, account->ruby};
        });
    } catch (const ActionError&) {
        // The balance would pass what the client can count; the transaction rolled back.
        return {Outcome::TooRich};
    }
    return result;
}

}  // namespace tolka::server
