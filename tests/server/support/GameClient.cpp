/*
 * Drives the dispatcher in process, without HTTP: an envelope is serialised to text, handled, and
 * the reply text parsed again, so both directions pass through real JSON. login has to come first,
 * because it stores the customer number and token that call puts into its envelopes. ok builds on
 * call and turns a refusal into an exception.
 */
#include "tests/server/support/GameClient.h"

#include <stdexcept>

namespace tolka::server::test {

nlohmann::json dispatch(const ActionDispatcher& dispatcher, const nlohmann::json& envelope,
                        const ActionContext& context) {
    return nlohmann::json::parse(dispatcher.handle(envelope.dump(), context));
}

nlohmann::json GameClient::login(const std::string& deviceId, const std::string& nick) {
    nlohmann::json envelope = {{"info", {{"flag", "ustate"}, {"ucode", ""}}},
                               {"value", {{"id", deviceId}, {"nick", nick}}}};
    ActionContext context;
    context.now = clock_;
    auto reply = dispatch(dispatcher_, envelope, context);
    // reply is not const, so a missing errcode reads as null here and counts as a refusal.
    if (reply["info"]["errcode"] != "TRUE")
        throw std::runtime_error("login refused: " + reply.dump());
    // Both are stored before the init below, because ok sends them in its envelope.
    custno_ = reply["info"]["ucode"].get<std::string>();
    token_ = reply["info"]["token"].get<std::string>();
    if (reply["result"]["user_state"] == 0) ok("init", {{"id", deviceId}, {"nick", nick}});
    return reply;
}

nlohmann::json GameClient::call(const std::string& flag, const nlohmann::json& value,
                                Endpoint endpoint) const {
    nlohmann::json envelope = {
        {"info",
         {{"flag", flag}, {"ucode", custno_}, {"token", token_}, {"pub", "ZAD"}, {"gid", "M0084"}}},
        {"value", value}};
    ActionContext context;
    // clock_ refers to the test's own variable, so advancing it there moves the time of the next
    // call.
    context.now = clock_;
    context.endpoint = endpoint;
    return dispatch(dispatcher_, envelope, context);
}

nlohmann::json GameClient::ok(const std::string& flag, const nlohmann::json& value,
                              Endpoint endpoint) const {
    auto reply = call(flag, value, endpoint);
    if (reply["info"]["errcode"] != "TRUE")
        throw std::runtime_error(flag + " refused: " + reply.dump());
    return reply["result"];
}

}  // namespace tolka::server::test
