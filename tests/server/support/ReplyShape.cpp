/*
 * Checks a reply against the list of members the client reads. Mismatches are non-fatal gtest
 * failures, so one run names all of them and not just the first.
 */
#include "tests/server/support/ReplyShape.h"

#include <gtest/gtest.h>

namespace tolka::server::test {
namespace {

// Int refuses 2.0, which Number accepts.
bool matches(const nlohmann::json& value, Reads as) {
    switch (as) {
        case Reads::Int:
            return value.is_number_integer();
        case Reads::Number:
            return value.is_number();
        case Reads::Text:
            return value.is_string();
        case Reads::List:
            return value.is_array();
        case Reads::Object:
            return value.is_object();
    }
    return false;
}

}  // namespace

void expectClientReads(const nlohmann::json& reply, const std::vector<ReadField>& fields) {
    for (const auto& field : fields) {
        nlohmann::json::json_pointer pointer(field.pointer);
        // contains is asked first because reply is const, and operator[] on a const value must not
        // be given a missing member.
        if (!reply.contains(pointer)) {
            ADD_FAILURE() << field.pointer << " is missing in " << reply.dump();
        } else if (!matches(reply[pointer], field.as)) {
            ADD_FAILURE() << field.pointer << " has the wrong type in " << reply.dump();
        }
    }
}

}  // namespace tolka::server::test
