#pragma once

#include <microhttpd.h>

#include <cstddef>

#include "server/http/HttpRequest.h"

namespace tolka::server {

// Reads one request body into an HttpRequest as it arrives: a url-encoded body decoded once it
// is all in (the library's post processor allocates and clears 16 KB per request for it),
// multipart bodies through the post processor, any other body kept raw. Past the size limit the body
// is dropped and only the flag stays.
class RequestBody {
  public:
    RequestBody(MHD_Connection* connection, HttpRequest& request, std::size_t maxBytes);
    ~RequestBody();
    RequestBody(const RequestBody&) = delete;
    RequestBody& operator=(const RequestBody&) = delete;

    void feed(const char* data, std::size_t size);
    std::size_t received() const { return received_; }  // also what was dropped
    // Called once the whole body is in. False when a form body could not be parsed.
    bool finish();

  private:
    static MHD_Result onPart(void* self, MHD_ValueKind kind, const char* key, const char* fileName,
                             const char* contentType, const char* transferEncoding,
                             const char* data, uint64_t offset, size_t size);
    void dropBody();

    HttpRequest& request_;
    std::size_t maxBytes_;
    std::size_t received_ = 0;
    enum class Kind { Raw, UrlEncoded, Multipart };
    Kind kind_ = Kind::Raw;
    std::string encoded_;  // a url-encoded body as it arrived
    MHD_PostProcessor* processor_ = nullptr;
    bool malformed_ = false;
    std::string* currentValue_ = nullptr;  // the part that a continued chunk belongs to
};

}  // namespace tolka::server
