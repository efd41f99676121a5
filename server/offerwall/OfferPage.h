#pragma once

#include <string>
#include <vector>

#include "server/config/Settings.h"
#include "server/http/HttpResponse.h"
#include "server/web/Html.h"

namespace tolka::server {

// The pages of the server's own offerwall: the offers for one player, each with a button that
// completes it, and the answer to a completion.
class OfferPage {
  public:
    enum class Done { Credited, AlreadyDone, UnknownPlayer, NotPossible };

    static constexpr const char* kCompletePath = "/offerwall/complete";

    static HttpResponse list(PageLanguage language, const std::string& service,
                             const std::string& custno, const std::vector<OfferSettings>& offers);
    static HttpResponse completed(PageLanguage language, const std::string& service,
                                  const std::string& custno, const OfferSettings* offer, Done done);
    // A page for a request that names no player or offerwall.
    static HttpResponse unknown(PageLanguage language);
};

}  // namespace tolka::server
