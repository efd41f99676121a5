#pragma once

#include <string>

#include "server/app/RequestLog.h"
#include "server/config/Settings.h"
#include "server/http/HttpServer.h"
#include "server/offerwall/OfferCallback.h"
#include "server/offerwall/OfferCredits.h"
#include "server/store/Store.h"

namespace tolka::server {

// The offerwalls the game opens from its charge window. An offerwall credits a completed offer
// by a signed callback (POST /offerwall/callback, see OfferCallback), once per transaction.
// The server also plays the offerwall itself: GET /offerwall lists its own offers for a player
// and POST /offerwall/complete completes one, signing its callback with the same secret, so
// each offer pays a player once per offerwall.
class OfferwallRoutes {
  public:
    static constexpr const char* kPagePath = "/offerwall";
    static constexpr const char* kCallbackPath = "/offerwall/callback";

    OfferwallRoutes(Store& store, RequestLog& log, const OfferwallSettings& settings);
    void registerOn(HttpServer& server);

    // The secret callbacks are checked with; a random one when none is set. Never logged.
    const std::string& secret() const { return secret_; }

  private:
    HttpResponse page(const HttpRequest& request) const;
    HttpResponse complete(const HttpRequest& request) const;
    HttpResponse callback(const HttpRequest& request) const;
    const OfferSettings* findOffer(const std::string& id) const;

    RequestLog& log_;
    OfferwallSettings settings_;
    std::string secret_;
    OfferCredits credits_;
};

}  // namespace tolka::server
