/*
 * Runs HTTP transfers on one libcurl multi handle. start() sets up an easy handle, files it in the
 * transfer book under a fresh id and returns at once; poll() lets libcurl move data, turns its
 * completion messages into responses and then hands finished transfers to their callbacks. An easy
 * handle has to leave the multi handle before its Transfer is destroyed. Neither the book nor the
 * handles are locked, so all calls belong on one thread.
 */
#include "runtime/net/HttpClient.h"

#include <curl/curl.h>

#include <string>

namespace rt {

// One libcurl easy handle and everything it points into; libcurl keeps pointers, not copies.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* headers = nullptr;
    std::string requestBody;
    HttpResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Callback done;
    bool finished = false;

    // Expects the easy handle to be out of the multi handle already. The pointers may be null,
    // since a transfer can fail before they are set.
    ~Transfer() {
        if (mime) curl_mime_free(mime);
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {

// libcurl calls this once for each piece of the body. Returning any other count than it passed
// would make it abort the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

CURLM* multiOf(void* handle) {
    return static_cast<CURLM*>(handle);
}

}  // namespace

HttpClient::HttpClient() {
    // A function-local static, so the global set-up runs once per process however many clients are
    // made.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    transfers_.forEach([this](const Transfer& transfer) {
        // Finished transfers were either removed by poll() or never added, so only the others are
        // detached. The multi handle is cleaned up last, after the easy handles are gone.
        if (!transfer.finished) curl_multi_remove_handle(multiOf(multi_), transfer.easy);
    });
    transfers_.clear();
    curl_multi_cleanup(multiOf(multi_));
}

HttpClient::RequestId HttpClient::start(const HttpRequest& request, Callback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->done = std::move(done);
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    const RequestId id = transfers_.nextId();
    // The caller still gets an id, and the failure reaches its callback from the next poll().
    if (!easy) return transfers_.failAtOnce(id, std::move(transfer));

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    // The Transfer lives on the heap, so this address stays valid when the unique_ptr moves into
    // the book.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->response.body);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Carries the id rather than a pointer, so poll() can look the transfer up in the book.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    if (request.timeoutMs > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    // Waiting for "100 Continue" only adds a round trip with the servers we talk to.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");

    if (request.method == HttpRequest::Method::Post && request.multipart) {
        transfer->mime = curl_mime_init(easy);
        for (const auto& [name, value] : request.fields) {
            curl_mimepart* part = curl_mime_addpart(transfer->mime);
            curl_mime_name(part, name.c_str());
            // curl_mime_data copies the bytes, so the request need not outlive this call. The
            // explicit size lets them contain zeros.
            curl_mime_data(part, value.data(), value.size());
        }
        for (const auto& file : request.files) {
            curl_mimepart* part = curl_mime_addpart(transfer->mime);
            curl_mime_name(part, file.fieldName.c_str());
            curl_mime_filename(part, file.fileName.c_str());
            curl_mime_type(part, file.contentType.c_str());
            curl_mime_data(part, file.data.data(), file.data.size());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer->mime);
    } else if (request.method == HttpRequest::Method::Post) {
        // CURLOPT_POSTFIELDS keeps only the pointer, so the body is copied into the transfer
        // before its address is passed on.
        transfer->requestBody = request.body;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->requestBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer->requestBody.size()));
        // Without this header libcurl labels the body application/x-www-form-urlencoded.
        if (!request.contentType.empty()) {
            const std::string header = "Content-Type: " + request.contentType;
            transfer->headers = curl_slist_append(transfer->headers, header.c_str());
        }
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    if (curl_multi_add_handle(multiOf(multi_), easy) != CURLM_OK) {
        return transfers_.failAtOnce(id, std::move(transfer));
    }
    return transfers_.add(id, std::move(transfer));
}

void HttpClient::cancel(RequestId id) {
    std::unique_ptr<Transfer> transfer = transfers_.take(id);
    // A finished transfer has already left the multi handle, but taking it from the book still
    // stops its callback, even when another callback cancels it.
    if (transfer && !transfer->finished) curl_multi_remove_handle(multiOf(multi_), transfer->easy);
}

void HttpClient::poll() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multiOf(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multiOf(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* privateData = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
        Transfer* found =
            transfers_.find(static_cast<RequestId>(reinterpret_cast<uintptr_t>(privateData)));
        if (!found) continue;
        Transfer& transfer = *found;
        // CURLE_OK means that an answer came, whatever its status: a 404 lands here too, not in
        // the error branch.
        if (message->data.result == CURLE_OK) {
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &transfer.response.status);
        } else {
            transfer.response.ioError = true;
            transfer.response.error = transfer.errorBuffer[0] != '\0'
                                          ? transfer.errorBuffer
                                          : curl_easy_strerror(message->data.result);
        }
        // This call invalidates message, so its result has to be read before.
        curl_multi_remove_handle(multiOf(multi_), transfer.easy);
        transfer.finished = true;
    }
    // Callbacks wait until the message loop is over, because they may start or cancel transfers.
    // This also delivers those that failed in start().
    transfers_.deliverFinished();
}

std::size_t HttpClient::inFlight() const {
    return transfers_.size();
}

}  // namespace rt
