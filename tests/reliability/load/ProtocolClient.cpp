/*
 * Wraps a flag and its value in a JSON envelope, sends it over a reused connection and sorts the
 * answer into Ok, Refused or Lost. A lost request drops the connection and moves current_ on, so a
 * repeat goes to the next port in the list. Repeating is left to the caller.
 */
#include "tests/reliability/load/ProtocolClient.h"

#include <chrono>

#include "bench/server/GameRequests.h"

namespace tolka::proof {
// The list must not be empty, as its size is the divisor. ports_ is declared before current_, so
// it is already filled here; with three ports, first = 7 starts at index 1.
ProtocolClient::ProtocolClient(std::vector<uint16_t> ports, unsigned first)
    : ports_(std::move(ports)), current_(first % ports_.size()) {}

void ProtocolClient::setAccount(std::string ucode, std::string token) {
    ucode_ = std::move(ucode);
    token_ = std::move(token);
}

void ProtocolClient::switchInstance() {
    connection_.reset();
    current_ = (current_ + 1) % ports_.size();
}

Outcome ProtocolClient::call(const std::string& flag, const nlohmann::json& value,
                             bool friendListEndpoint) {
    nlohmann::json info = {{"flag", flag}, {"pub", "ZAD"}, {"gid", "M0084"}};
    if (!ucode_.empty()) info["ucode"] = ucode_;
    if (!token_.empty()) info["token"] = token_;
    const nlohmann::json envelope = {{"info", info}, {"value", value}};
    const std::string request = friendListEndpoint ? bench::actionRequest(envelope, bench::kFriendListPath)
                                                   : bench::actionRequest(envelope);
    if (!connection_ || !connection_->connected())
        connection_ = std::make_unique<bench::BlockingClient>(ports_[current_]);
    // Timing starts once the client object exists, so micros leaves out its construction.
    const auto began = std::chrono::steady_clock::now();
    auto answer = connection_->exchange(request);
    Outcome outcome;
    outcome.micros = static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                               std::chrono::steady_clock::now() - began)
                                               .count());
    if (answer && answer->status == 200) {
        // With exceptions off, a broken body gives a discarded value, which fails is_object() and
        // ends up as Lost.
        outcome.reply = nlohmann::json::parse(answer->body, nullptr, false);
        if (outcome.reply.is_object() && outcome.reply.contains("info") &&
            outcome.reply["info"].is_object() && outcome.reply["info"].contains("errcode")) {
            outcome.errcode = outcome.reply["info"]["errcode"].get<std::string>();
            outcome.kind = outcome.errcode == "TRUE" ? Outcome::Kind::Ok : Outcome::Kind::Refused;
            return outcome;
        }
    }
    outcome.reply = nullptr;
    switchInstance();
    return outcome;
}

}  // namespace tolka::proof
