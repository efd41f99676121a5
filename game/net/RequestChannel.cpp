#include "game/net/RequestChannel.h"

#include <cstdio>
#include <random>

#include "game/Main.h"
#include "runtime/anim/Timer.h"
#include "runtime/json/JsonRead.h"

namespace tolka {

namespace {

// Its own source, so that requests never move the game's seeded sequence.
std::mt19937_64& fractionSource() {
    static std::mt19937_64 source{std::random_device{}()};
    return source;
}

// Without a time-out of its own a transfer still ends at last, so none stays open for ever.
constexpr long TRANSFER_LIMIT_MS = 60000;

}  // namespace

RequestChannel::RequestChannel(rt::Millis timeoutMs)
    : _timeoutMs(timeoutMs), _loader(Main::runtime().http()) {
    if (_timeoutMs > 0) {
        _timer = std::make_unique<rt::Timer>(Main::runtime().scheduler(), _timeoutMs, 1);
        _timer->setOnTick([this] { fail(); });
    }
    _loader.setTimeoutMs(TRANSFER_LIMIT_MS);
    _loader.onComplete([this](long, const std::string& body) {
        std::optional<nlohmann::json> reply = rt::parseJson(body);
        if (!reply) {
            // Left to the time-out, like no answer at all; without one it is dropped.
            if (!_timer) fail();
            return;
        }
        ReplyHandler handler = std::move(_onReply);
        _onReply = {};
        _onFail = {};
        if (_timer) _timer->reset();
        if (handler) handler(*reply);
    });
    _loader.onIoError([this](const std::string&) { fail(); });
}

RequestChannel::~RequestChannel() = default;

std::string RequestChannel::randomFraction() {
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    char text[32];
    std::snprintf(text, sizeof text, "%.10f", fraction(fractionSource()));
    // Rounding may reach 1.0000000000; the fraction stays below one.
    if (text[0] == '1') return "0.9999999999";
    return text;
}

void RequestChannel::send(const std::string& url, const std::string& body, ReplyHandler onReply,
                          FailHandler onFail) {
    _onReply = std::move(onReply);
    _onFail = std::move(onFail);
    _lastUrl = url + "?ran=" + randomFraction();
    if (_timer) {
        _timer->reset();
        _timer->start();
    }
    _loader.postForm(_lastUrl, {{"myObject", body}});
}

bool RequestChannel::busy() const {
    return _loader.busy() || (_timer && _timer->running());
}

void RequestChannel::sendUnattended(const std::string& url, const std::string& body) {
    cancel();
    _lastUrl = url + "?ran=" + randomFraction();
    _loader.postForm(_lastUrl, {{"myObject", body}});
}

void RequestChannel::cancel() {
    _loader.cancel();
    if (_timer) _timer->reset();
    _onReply = {};
    _onFail = {};
}

void RequestChannel::fail() {
    FailHandler handler = std::move(_onFail);
    cancel();
    if (handler) handler();
}

}  // namespace tolka
