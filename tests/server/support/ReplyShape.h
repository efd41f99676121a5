#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tolka::server::test {

// What the client does with a reply member: parses it as a whole number, a number or text,
// walks it as a list or reads members of it.
enum class Reads { Int, Number, Text, List, Object };

// One member the client reads, as a JSON pointer into the reply ("/result/myrank/0/rank").
struct ReadField {
    std::string pointer;
    Reads as;
};

// Fails the running test for each member that is missing or of another JSON type than the
// client reads it as (a number sent as text, an object where a list is walked...).
void expectClientReads(const nlohmann::json& reply, const std::vector<ReadField>& fields);

}  // namespace tolka::server::test
