#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "runtime/anim/Clock.h"
#include "runtime/net/HttpLoader.h"

namespace rt {
class Timer;
}

namespace tolka {

// One HTTP channel to the game's servers: posts an envelope as the form field "myObject" to a
// path with a fresh "?ran=" fraction, and hands the parsed reply or the failure to the request's
// handlers. With a time-out, a request that has no usable answer by then fails; a later answer
// is dropped with the request. One request at a time: a new one replaces the one under way,
// whose handlers never run.
class RequestChannel {
  public:
    using ReplyHandler = std::function<void(const nlohmann::json& reply)>;
    using FailHandler = std::function<void()>;

    // timeoutMs 0: no time-out; failures are still reported when the handler is set.
    explicit RequestChannel(rt::Millis timeoutMs);
    ~RequestChannel();
    RequestChannel(const RequestChannel&) = delete;
    RequestChannel& operator=(const RequestChannel&) = delete;

    // Posts body (the envelope's JSON text) to url + "?ran=" + a fraction. A reply that is not
    // JSON is not acted upon: the request then ends by its time-out.
    void send(const std::string& url, const std::string& body, ReplyHandler onReply,
              FailHandler onFail = {});
    // Posts without handlers or time-out, replacing the request under way; the answer is not
    // read and the next request may overtake it.
    void sendUnattended(const std::string& url, const std::string& body);
    // Drops the request under way; neither handler runs.
    void cancel();
    // A request under way: its transfer, or a time-out still waiting for a usable answer.
    bool busy() const;
    // The address of the last request, with its "ran" query.
    const std::string& lastUrl() const { return _lastUrl; }

    // A fresh random fraction 0 <= r < 1 in decimal notation ("0.7294631201").
    static std::string randomFraction();

  private:
    void fail();

    rt::Millis _timeoutMs;
    rt::HttpLoader _loader;
    std::unique_ptr<rt::Timer> _timer;
    ReplyHandler _onReply;
    FailHandler _onFail;
    std::string _lastUrl;
};

}  // namespace tolka
