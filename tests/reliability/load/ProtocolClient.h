#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/server/BlockingClient.h"

namespace tolka::proof {

// What became of one request.
struct Outcome {
    enum class Kind { Ok, Refused, Lost };
    Kind kind = Kind::Lost;  // Lost: no reply, a broken one, or not HTTP 200 with JSON
    std::string errcode;
    nlohmann::json reply;
    uint32_t micros = 0;

    bool ok() const { return kind == Kind::Ok; }
    bool lost() const { return kind == Kind::Lost; }
    const nlohmann::json& result() const { return reply["result"]; }
};

// A phone's connection to the game servers: one keep-alive connection at a time, to one of
// several instances; after a lost request it reconnects to the next instance, as a phone behind
// a balancer would.
class ProtocolClient {
  public:
    ProtocolClient(std::vector<uint16_t> ports, unsigned first);

    void setAccount(std::string ucode, std::string token);
    const std::string& ucode() const { return ucode_; }
    Outcome call(const std::string& flag, const nlohmann::json& value,
                 bool friendListEndpoint = false);
    // Moves to the next instance for the following request.
    void switchInstance();

  private:
    std::vector<uint16_t> ports_;
    unsigned current_;
    std::unique_ptr<bench::BlockingClient> connection_;
    std::string ucode_, token_;
};

}  // namespace tolka::proof
