#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace tolka::server {

// Reply codes (info.errcode). "E9990" and "E9999" are the client's refusal codes of a
// purchase; the others are this server's own and all read as a failure on the client.
namespace errcode {
inline constexpr const char* kOk = "TRUE";
inline constexpr const char* kNoFunds = "E9990";    // not enough gold or rubies
inline constexpr const char* kRefused = "E9999";    // an exchange that does not exist
inline constexpr const char* kFormat = "E_FORMAT";  // not a form with a JSON envelope
inline constexpr const char* kAction = "E_ACTION";  // unknown action for this endpoint
inline constexpr const char* kParam = "E_PARAM";    // a missing, mistyped or impossible field
inline constexpr const char* kAuth = "E_AUTH";      // unknown account or wrong token
inline constexpr const char* kState = "E_STATE";    // not possible in the account's state
inline constexpr const char* kLimit = "E_LIMIT";    // already done today
inline constexpr const char* kNotFound = "E_NOTFOUND";
inline constexpr const char* kNoBerry = "E_BERRY";  // no strawberry to start a game
inline constexpr const char* kTooLarge = "E_TOOLARGE";
inline constexpr const char* kServer = "E_SERVER";
}  // namespace errcode

// What an action answers: the code, the result member and, for the first login, the account's
// number and new session token.
struct ActionReply {
    std::string errcode = errcode::kOk;
    nlohmann::json result = nlohmann::json::object();
    std::string message;  // why a request was refused, for people reading replies
    std::string ucode;
    std::string token;
    // Members of result given as JSON text made already (a ranking page shared by many
    // replies), written after result's own members as they are.
    std::vector<std::pair<std::string, std::shared_ptr<const std::string>>> rawResult;

    static ActionReply refused(const char* code, std::string message,
                               nlohmann::json result = nlohmann::json::object()) {
        ActionReply reply;
        reply.errcode = code;
        reply.message = std::move(message);
        reply.result = std::move(result);
        return reply;
    }
    bool ok() const { return errcode == errcode::kOk; }
};

// A request that cannot be served at all; it changes nothing.
class ActionError : public std::runtime_error {
  public:
    ActionError(const char* code, const std::string& message)
        : std::runtime_error(message), code_(code) {}
    const char* code() const { return code_; }

  private:
    const char* code_;
};

}  // namespace tolka::server
