// HttpClient in a page: the browser's fetch through emscripten_fetch. The browser completes
// transfers between frames; poll() hands the finished ones to their callbacks, on the game
// thread as on the desktop.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <random>
#include <vector>

#include "runtime/net/HttpClient.h"

namespace rt {
namespace {

// Scripts run by node have no browser transport: their requests fail as unreachable ones do.
// clang-format off
EM_JS(int, canFetch, (), { return typeof XMLHttpRequest !== 'undefined' ? 1 : 0; });
// clang-format on

std::string multipartBoundary() {
    static const char digits[] = "0123456789abcdef";
    std::random_device device;
    std::string boundary = "----tolka";
    for (int i = 0; i < 24; ++i) boundary += digits[device() % 16];
    return boundary;
}

// A multipart/form-data body of the request's fields and files.
std::string multipartBody(const HttpRequest& request, const std::string& boundary) {
    std::string body;
    for (const auto& [name, value] : request.fields) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name +
                "\"\r\n\r\n" + value + "\r\n";
    }
    for (const auto& file : request.files) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + file.fieldName +
                "\"; filename=\"" + file.fileName + "\"\r\nContent-Type: " + file.contentType +
                "\r\n\r\n" + file.data + "\r\n";
    }
    return body + "--" + boundary + "--\r\n";
}

}  // namespace

struct HttpClient::Transfer {
    HttpClient* client = nullptr;
    RequestId id = 0;
    emscripten_fetch_t* fetch = nullptr;
    std::string requestBody;
    std::vector<std::string> headerText;
    std::vector<const char*> headers;
    HttpResponse response;
    Callback done;
    bool finished = false;

    ~Transfer() {
        if (fetch) emscripten_fetch_close(fetch);
    }

    // Called by the browser when the fetch ends, well or not.
    static void ended(emscripten_fetch_t* fetch) {
        auto* transfer = static_cast<Transfer*>(fetch->userData);
        transfer->fetch = nullptr;
        HttpResponse& response = transfer->response;
        response.status = fetch->status;
        // Status 0: no answer at all (refused, aborted, timed out)
        response.ioError = fetch->status == 0;
        if (response.ioError) response.error = fetch->statusText[0] ? fetch->statusText : "no answer";
        if (fetch->data && fetch->numBytes > 0)
            response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        transfer->finished = true;
        emscripten_fetch_close(fetch);
    }
};

HttpClient::HttpClient() : multi_(nullptr) {}

HttpClient::~HttpClient() = default;

HttpClient::RequestId HttpClient::start(const HttpRequest& request, Callback done) {
    const RequestId id = transfers_.nextId();
    auto transfer = std::make_unique<Transfer>();
    transfer->client = this;
    transfer->id = id;
    transfer->done = std::move(done);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = request.timeoutMs > 0 ? static_cast<unsigned long>(request.timeoutMs) : 0;
    std::strcpy(attr.requestMethod, request.method == HttpRequest::Method::Post ? "POST" : "GET");
    if (request.method == HttpRequest::Method::Post) {
        std::string contentType = request.contentType;
        if (request.multipart) {
            const std::string boundary = multipartBoundary();
            transfer->requestBody = multipartBody(request, boundary);
            contentType = "multipart/form-data; boundary=" + boundary;
        } else {
            transfer->requestBody = request.body;
        }
        if (!contentType.empty()) transfer->headerText = {"Content-Type", contentType};
        attr.requestData = transfer->requestBody.data();
        attr.requestDataSize = transfer->requestBody.size();
    }
    for (const auto& text : transfer->headerText) transfer->headers.push_back(text.c_str());
    transfer->headers.push_back(nullptr);
    attr.requestHeaders = transfer->headers.data();
    attr.userData = transfer.get();
    attr.onsuccess = Transfer::ended;
    attr.onerror = Transfer::ended;

    if (!canFetch()) return transfers_.failAtOnce(id, std::move(transfer));
    transfer->fetch = emscripten_fetch(&attr, request.url.c_str());
    if (!transfer->fetch) return transfers_.failAtOnce(id, std::move(transfer));
    return transfers_.add(id, std::move(transfer));
}

void HttpClient::cancel(RequestId id) {
    // Closing a fetch still under way aborts it without calling back.
    transfers_.take(id);
}

void HttpClient::poll() {
    transfers_.deliverFinished();
}

std::size_t HttpClient::inFlight() const {
    return transfers_.size();
}

}  // namespace rt
