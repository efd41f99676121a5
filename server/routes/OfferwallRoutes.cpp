/*
 * Serves the offerwall pages and the callback that credits offers. page() lists the offers, and
 * its buttons post to complete(), which builds a callback itself and credits it; callback() takes
 * one from outside and verifies its signature first. Both credit through credits_, so in both the
 * transaction id decides whether a completion is new. complete() answers with a page, callback()
 * with JSON whose errcode goes along with the HTTP status.
 */
#include "server/routes/OfferwallRoutes.h"

#include <ctime>

#include "server/actions/ActionDispatcher.h"
#include "server/actions/ActionReply.h"
#include "server/offerwall/OfferPage.h"
#include "server/util/CustomerNumber.h"
#include "server/util/SessionToken.h"

namespace tolka::server {
namespace {

constexpr const char* kDuplicate = "E_DUPLICATE";  // that transaction was credited before

std::string value(const std::map<std::string, std::string>& fields, const char* name) {
    auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

// code and message overwrite what the given reply holds in those fields; the refusals pass no
// reply and so send an empty one.
HttpResponse answer(const char* code, const std::string& message, int status,
                    ActionReply reply = {}) {
    reply.errcode = code;
    reply.message = message;
    HttpResponse response = HttpResponse::json(
        ActionDispatcher::replyText(std::move(reply), "", std::time(nullptr)), status);
    response.headers.emplace_back("Cache-Control", "no-store");
    return response;
}

// The form's LANG wins, as list() puts it there, so the answer keeps the language of the page
// whose button was pressed.
PageLanguage formLanguage(const HttpRequest& request) {
    const std::string lang = value(request.form, "LANG");
    if (lang == "ko") return PageLanguage::Korean;
    if (lang == "en") return PageLanguage::English;
    return pageLanguage(request);
}

}  // namespace

OfferwallRoutes::OfferwallRoutes(Store& store, RequestLog& log, const OfferwallSettings& settings)
    : log_(log),
      settings_(settings),
      secret_(settings.secret.empty() ? SessionToken::generate() : settings.secret),
      credits_(store, settings.maxRuby) {}

void OfferwallRoutes::registerOn(HttpServer& server) {
    // The handlers hold this, so the object must outlive the server's routes.
    server.route("GET", kPagePath, log_.logged([this](const HttpRequest& r) { return page(r); }));
    server.route("POST", OfferPage::kCompletePath,
                 log_.logged([this](const HttpRequest& r) { return complete(r); }));
    server.route("POST", kCallbackPath,
                 log_.logged([this](const HttpRequest& r) { return callback(r); }));
}

const OfferSettings* OfferwallRoutes::findOffer(const std::string& id) const {
    // With duplicate ids the first offer wins. The pointer leads into settings_, this object's own
    // copy, and stays valid as long as that is unchanged.
    for (const OfferSettings& offer : settings_.offers)
        if (offer.id == id) return &offer;
    return nullptr;
}

HttpResponse OfferwallRoutes::page(const HttpRequest& request) const {
    const PageLanguage language = pageLanguage(request);
    const std::string service = value(request.query, "service");
    const std::string custno = value(request.query, "custno");
    // OfferPage relies on this check, for it names any service but "tnk" AdSync.
    if (!knownOfferService(service) || !CustomerNumber::parse(custno))
        return OfferPage::unknown(language);
    return OfferPage::list(language, service, custno, settings_.offers);
}

HttpResponse OfferwallRoutes::complete(const HttpRequest& request) const {
    const PageLanguage language = formLanguage(request);
    const std::string service = value(request.form, "service");
    const std::string custno = value(request.form, "custno");
    // Only the offer's id is read from the form; its ruby count comes from the settings.
    const OfferSettings* offer = findOffer(value(request.form, "offer"));
    if (!knownOfferService(service) || !CustomerNumber::parse(custno) || !offer)
        return OfferPage::unknown(language);
    // One transaction per player, offer and offerwall: completing it again is a replay.
    OfferCallback signedCallback{service,
                                 service + "-" + custno + "-" + offer->id,
                                 custno,
                                 offer->id,
                                 std::to_string(offer->ruby),
                                 ""};
    // Offer "o7" on "tnk" gets an id made of "tnk-", the custno and "-o7" at each press, so a
    // second press after a credit ends as Replayed and shows AlreadyDone.
    signedCallback.sign(secret_);
    using Outcome = OfferCredits::Outcome;
    OfferPage::Done done = OfferPage::Done::NotPossible;
    switch (credits_.credit(signedCallback, std::time(nullptr)).outcome) {
        case Outcome::Credited:
            done = OfferPage::Done::Credited;
            break;
        case Outcome::Replayed:
            done = OfferPage::Done::AlreadyDone;
            break;
        case Outcome::UnknownAccount:
            done = OfferPage::Done::UnknownPlayer;
            break;
        // done stays NotPossible, for an offer whose ruby setting is outside 1 to maxRuby or a
        // balance that would grow too high.
        case Outcome::BadAmount:
        case Outcome::TooRich:
            break;
    }
    return OfferPage::completed(language, service, custno, offer, done);
}

HttpResponse OfferwallRoutes::callback(const HttpRequest& request) const {
    const std::optional<OfferCallback> call = OfferCallback::fromForm(request);
    if (!call || !knownOfferService(call->service))
        return answer(errcode::kParam,
                      "service (tnk, adsync), txid, custno, offer, ruby and sig are needed", 400);
    // Checked before the credit, so a call without a valid signature never reaches credits_.
    if (!call->signedWith(secret_))
        return answer(errcode::kAuth, "the signature is missing or does not match", 403);
    const OfferCredits::Result result = credits_.credit(*call, std::time(nullptr));
    switch (result.outcome) {
        case OfferCredits::Outcome::Credited: {
            ActionReply credited;
            // ruby is the balance after the credit, not the amount: 100 rubies plus an offer of 50
            // gives 150.
            credited.result.beginObject()
                .member("custno", call->custno)
                .member("txid", call->transactionId)
                .member("ruby", result.ruby)
                .endObject();
            return answer(errcode::kOk, "", 200, std::move(credited));
        }
        case OfferCredits::Outcome::Replayed:
            return answer(kDuplicate, "this transaction was credited before; nothing changed", 409);
        case OfferCredits::Outcome::UnknownAccount:
            return answer(errcode::kNotFound, "no player has this customer number", 404);
        case OfferCredits::Outcome::BadAmount:
            return answer(
                errcode::kParam,
                "ruby must be a whole number from 1 to " + std::to_string(settings_.maxRuby), 400);
        case OfferCredits::Outcome::TooRich:
            return answer(errcode::kLimit, "the ruby balance would pass its highest value", 409);
    }
    // Reached only if the outcome is none of the enumerators; without a default case the compiler
    // can warn when one is added.
    return answer(errcode::kServer, "unknown outcome", 500);
}

}  // namespace tolka::server
