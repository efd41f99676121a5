#pragma once

#include <cstdint>
#include <string>

namespace tolka::server {

// Which address a request came to; each action belongs to one.
enum class Endpoint { Action, FriendList, Version };

// What a request tells the dispatcher besides its envelope, and what the dispatcher tells back
// for the request log.
struct ActionContext {
    int64_t now = 0;  // server time, whole seconds since 1970 UTC
    Endpoint endpoint = Endpoint::Action;
    std::string remoteAddress;

    struct Outcome {
        std::string flag;
        std::string ucode;
        std::string errcode;
    };
    Outcome* outcome = nullptr;  // filled when set
};

}  // namespace tolka::server
