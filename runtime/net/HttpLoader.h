#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/net/HttpClient.h"
#include "runtime/net/HttpRequest.h"

namespace rt {

// One HTTP channel, like a URL loader: at most one request at a time. A new request cancels the
// one under way (its handlers never run), and so does destroying the loader. Handlers run on the
// game thread from the client's poll().
class HttpLoader {
  public:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // Called with the HTTP status code and the body of the answer.
    using CompleteHandler = std::function<void(long status, const std::string& body)>;
    // Called when no answer came (refused, reset, time-out, bad address) with the reason.
    using IoErrorHandler = std::function<void(const std::string& message)>;

    // A loader on a client (the runtime's, or a test's own).
    explicit HttpLoader(HttpClient& client);
    // Cancels the request under way.
    ~HttpLoader();
    HttpLoader(const HttpLoader&) = delete;
    HttpLoader& operator=(const HttpLoader&) = delete;

    // Sets the handler for answers; replaces the previous one.
    void onComplete(CompleteHandler handler) { onComplete_ = std::move(handler); }
    // Sets the handler for I/O errors; replaces the previous one.
    void onIoError(IoErrorHandler handler) { onIoError_ = std::move(handler); }
    // Transfer time-out for later requests in milliseconds; 0 (the default) waits for ever.
    void setTimeoutMs(long timeoutMs) { timeoutMs_ = timeoutMs; }

    // GET url.
    void get(const std::string& url);
    // POST url with the fields form-encoded (application/x-www-form-urlencoded).
    void postForm(const std::string& url, const Fields& fields);
    // POST url as multipart/form-data with text fields and one file part.
    void postMultipart(const std::string& url, const Fields& fields, const HttpFilePart& file);
    // Drops the request under way, if any; its handlers never run.
    void cancel();
    // True while a request is under way.
    bool busy() const { return requestId_ != 0; }

    // Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~).
    static std::string urlEncode(std::string_view text);
    // "name=value&name=value" with names and values percent-encoded.
    static std::string formEncode(const Fields& fields);

  private:
    void send(HttpRequest request);

    HttpClient& client_;
    HttpClient::RequestId requestId_ = 0;
    long timeoutMs_ = 0;
    CompleteHandler onComplete_;
    IoErrorHandler onIoError_;
};

}  // namespace rt
