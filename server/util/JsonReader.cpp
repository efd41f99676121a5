#include "server/util/JsonReader.h"

namespace tolka::server {
namespace {

// A parser keeps the buffers of the largest text it has read; past this size they are let go
// before the next smaller text, so one large request does not stay in every thread.
constexpr std::size_t kKeptCapacity = 64 * 1024;

struct ThreadParser {
    simdjson::dom::parser parser;
    uint64_t parses = 0;

    simdjson::error_code parse(const char* data, std::size_t size, simdjson::dom::element& root) {
        if (size <= kKeptCapacity && parser.capacity() > kKeptCapacity) {
            if (auto error = parser.allocate(kKeptCapacity)) return error;
        }
        ++parses;
        return parser.parse(data, size, false).get(root);
    }
};

ThreadParser& requestParser() {
    thread_local ThreadParser parser;
    return parser;
}

}  // namespace

simdjson::error_code JsonReader::parse(const simdjson::padded_string& text,
                                       simdjson::dom::element& root, Stamp& stamp) {
    ThreadParser& mine = requestParser();
    auto error = mine.parse(text.data(), text.size(), root);
    stamp = {&mine, mine.parses};
    return error;
}

bool JsonReader::current(const Stamp& stamp) {
    const ThreadParser& mine = requestParser();
    return stamp.parser == &mine && stamp.parse == mine.parses;
}

bool JsonReader::isArray(std::string_view text) {
    thread_local ThreadParser parser;
    simdjson::padded_string padded(text);
    simdjson::dom::element root;
    return !parser.parse(padded.data(), padded.size(), root) && root.is_array();
}

}  // namespace tolka::server
