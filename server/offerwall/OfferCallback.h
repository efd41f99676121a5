#pragma once

#include <optional>
#include <string>

#include "server/http/HttpRequest.h"

namespace tolka::server {

// What an offerwall tells the server when a player completed an offer: the form fields service,
// txid, custno, offer, ruby and sig. sig is the lowercase hex HMAC-SHA256, keyed with the
// secret the server shares with the offerwall, of the other fields joined by "\n" in that
// order (they hold no line breaks, so the message is unambiguous).
struct OfferCallback {
    std::string service;        // "tnk" or "adsync"
    std::string transactionId;  // the offerwall's id of this completion, unique
    std::string custno;         // the player, as the game handed it to the offerwall
    std::string offer;          // the offer's id
    std::string ruby;           // rubies to credit, decimal
    std::string signature;

    // The fields of a callback request; none when one is missing or not a plain token.
    static std::optional<OfferCallback> fromForm(const HttpRequest& request);
    std::string message() const;
    // Signs the callback with the secret (sets signature).
    void sign(const std::string& secret);
    // True when signature is the HMAC of the fields under secret; compared in constant time.
    // An empty secret matches nothing.
    bool signedWith(const std::string& secret) const;
};

// True for "tnk" and "adsync", the offerwalls the game opens.
bool knownOfferService(const std::string& service);

}  // namespace tolka::server
