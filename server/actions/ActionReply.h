#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "server/util/JsonWriter.h"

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
// number and new session token. The action writes its result into the reply's text, which is
// the text sent: the result comes first there, and the dispatcher adds "info" after it.
struct ActionReply {
    static constexpr std::string_view kStart = "{\"result\":";

    std::string errcode = errcode::kOk;
    JsonWriter result{std::string(kStart)};  // nothing written: an empty object
    std::string message;  // why a request was refused, for people reading replies
    std::string ucode;
    std::string token;

    static ActionReply refused(const char* code, std::string message) {
        ActionReply reply;
        reply.errcode = code;
        reply.message = std::move(message);
        return reply;
    }
    bool ok() const { return errcode == errcode::kOk; }
    // The result as the action wrote it, "{}" when it wrote none.
    std::string_view resultText() const {
        std::string_view text = result.text();
        return text.size() == kStart.size() ? std::string_view("{}") : text.substr(kStart.size());
    }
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
