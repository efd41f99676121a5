#pragma once

#include <simdjson.h>

#include <cstdint>
#include <string_view>

namespace tolka::server {

// Reads JSON with a simdjson parser per thread, kept and reused, so reading a request
// allocates nothing once the thread has read one of its size. What a parse gives back lives
// in the thread's parser: it stays valid until the same thread parses again, which a Stamp
// tells.
class JsonReader {
  public:
    struct Stamp {
        const void* parser = nullptr;
        uint64_t parse = 0;
    };

    // Parses text (padded, as simdjson reads past the end) with the calling thread's parser.
    static simdjson::error_code parse(const simdjson::padded_string& text,
                                      simdjson::dom::element& root, Stamp& stamp);
    // Whether what the parse of that stamp gave back is still valid on the calling thread.
    static bool current(const Stamp& stamp);
    // Whether text is a JSON array, read with a parser of its own so that a request being
    // read on this thread stays valid.
    static bool isArray(std::string_view text);
};

}  // namespace tolka::server
