/*
 * Records push registrations and promotion clicks sent as GET queries. Both handlers keep the same
 * order: build a record from the query, refuse bad values, ask the address limiter, then write in
 * one store transaction through stored(), which turns an exception into an error reply. Bad
 * requests thus reach neither the limiter nor the store. Replies, good or bad, are built by
 * answer(), which forbids caching them.
 */
#include "server/routes/PromotionRoutes.h"

#include <ctime>
#include <iostream>

#include "server/actions/ActionDispatcher.h"
#include "server/actions/ActionReply.h"

namespace tolka::server {
namespace {

// A missing parameter and an empty one both give "", so the handlers cannot tell them apart.
std::string query(const HttpRequest& request, const std::string& name) {
    auto found = request.query.find(name);
    return found == request.query.end() ? std::string() : found->second;
}

// 1 to maxBytes characters from letters, digits and the given extras.
bool plain(const std::string& text, std::size_t maxBytes, const std::string& extras = "") {
    if (text.empty() || text.size() > maxBytes) return false;
    // The cast matters: isalnum is undefined for a negative char, which a byte of non-ASCII text
    // can be. "a-1" passes with the extras "_-.:" and fails without them.
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && extras.find(c) == std::string::npos)
            return false;
    return true;
}

HttpResponse answer(const char* code, const std::string& message = "") {
    auto response =
        HttpResponse::json(ActionDispatcher::failure(code, message, std::time(nullptr)));
    response.headers.emplace_back("Cache-Control", "no-store");
    return response;
}

// A store that fails is logged here and answered like any refusal.
template <typename Work>
HttpResponse stored(const char* what, Work work) {
    // The work runs to its end before the reply is made, so it may capture the handler's locals by
    // reference.
    try {
        work();
        return answer(errcode::kOk);
    } catch (const std::exception& error) {
        std::cerr << "tolka-server: " << what << " failed: " << error.what() << "\n";
        return answer(errcode::kServer, "the server could not store this");
    }
}

HttpResponse tooFast() {
    return answer(errcode::kLimit, "too many requests from this address, try again in a minute");
}

}  // namespace

// Members are initialised in declaration order, so limits_ must stay declared before the two
// limiters that read it.
PromotionRoutes::PromotionRoutes(Store& store, RequestLog& log, const Settings& settings)
    : store_(store),
      log_(log),
      pushApp_(settings.pushApp),
      limits_(settings.limits),
      pushRate_(limits_.trustedAddresses, limits_.pushPerMinutePerAddress, 60),
      clickRate_(limits_.trustedAddresses, limits_.clicksPerMinutePerAddress, 60) {}

void PromotionRoutes::registerOn(HttpServer& server) {
    server.route("GET", kPushPath, log_.logged([this](const HttpRequest& r) { return push(r); }));
    server.route("GET", kClickPath, log_.logged([this](const HttpRequest& r) { return click(r); }));
}

HttpResponse PromotionRoutes::push(const HttpRequest& request) const {
    PushRegistration registration;
    registration.app = query(request, "app");
    registration.regId = query(request, "regId");
    registration.lang = query(request, "LANG");
    std::string active = query(request, "active");
    registration.time = std::time(nullptr);
    if (registration.app != pushApp_ || !plain(registration.regId, limits_.pushIdBytes, "_-.:") ||
        (registration.lang != "ko" && registration.lang != "en") ||
        (active != "Y" && active != "N"))
        return answer(errcode::kParam,
                      "app (" + pushApp_ + "), regId, LANG (ko, en) and active (Y, N) are needed");
    // N is saved too, as a registration with active false.
    registration.active = active == "Y";
    if (!pushRate_.allow(request.remoteAddress, registration.time)) return tooFast();
    return stored("push registry", [&] {
        store_.write([&](StoreTx& tx) { tx.savePushRegistration(registration); });
    });
}

HttpResponse PromotionRoutes::click(const HttpRequest& request) const {
    ClickRecord record{query(request, "gid"), query(request, "c_type"), request.remoteAddress,
                       std::time(nullptr)};
    if (!plain(record.gid, 16) ||
        (record.clickType != "alert" && record.clickType != "banner" && record.clickType != "icon"))
        return answer(errcode::kParam, "gid and c_type (alert, banner, icon) are needed");
    if (!clickRate_.allow(request.remoteAddress, record.time)) return tooFast();
    return stored("click log", [&] {
        // Adding and trimming share one transaction, so a failure in either leaves the log as it
        // was. The work does not change record, so a retry adds the same click.
        store_.write([&](StoreTx& tx) {
            tx.addClick(record);
            tx.keepNewestClicks(limits_.clickLogRows);
        });
    });
}

}  // namespace tolka::server
