/*
 * Builds GET, form and multipart requests and passes them to send(), which replaces any request
 * under way and routes the outcome to one of two handlers. A non-zero requestId_ marks the loader
 * as busy. The completion callback captures this, so the loader must cancel its request before it
 * goes away.
 */
#include "runtime/net/HttpLoader.h"

namespace rt {

HttpLoader::HttpLoader(HttpClient& client) : client_(client) {}

HttpLoader::~HttpLoader() {
    cancel();
}

void HttpLoader::get(const std::string& url) {
    HttpRequest request;
    request.url = url;
    send(std::move(request));
}

void HttpLoader::postForm(const std::string& url, const Fields& fields) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = url;
    request.body = formEncode(fields);
    request.contentType = "application/x-www-form-urlencoded";
    send(std::move(request));
}

void HttpLoader::postMultipart(const std::string& url, const Fields& fields,
                               const HttpFilePart& file) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = url;
    request.multipart = true;
    request.fields = fields;
    request.files.push_back(file);
    send(std::move(request));
}

void HttpLoader::cancel() {
    // The client's ids start at 1, which leaves 0 free to mean no request.
    if (requestId_ == 0) return;
    client_.cancel(requestId_);
    requestId_ = 0;
}

void HttpLoader::send(HttpRequest request) {
    cancel();
    request.timeoutMs = timeoutMs_;
    requestId_ = client_.start(request, [this](const HttpResponse& response) {
        // Cleared before the handler runs, so busy() is already false there and a new request
        // finds nothing to cancel.
        requestId_ = 0;
        // Copies: a handler may replace the loader's handlers or destroy the loader itself.
        if (response.ioError) {
            if (IoErrorHandler handler = onIoError_) handler(response.error);
        } else if (CompleteHandler handler = onComplete_) {
            handler(response.status, response.body);
        }
    });
}

std::string HttpLoader::urlEncode(std::string_view text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // Unsigned, so that bytes from 0x80 up give valid table indexes: 0xE9 splits into 14 and 9
        // and becomes "%E9".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
            byte == '~') {
            out.push_back(c);
        } else {
            // A space becomes "%20", not "+", in form bodies as well.
            out.push_back('%');
            out.push_back(hex[byte >> 4]);
            out.push_back(hex[byte & 0x0F]);
        }
    }
    return out;
}

std::string HttpLoader::formEncode(const Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each field writes at least "=", so out is empty only before the first one, even if that
        // has an empty name.
        if (!out.empty()) out.push_back('&');
        out += urlEncode(name);
        out.push_back('=');
        out += urlEncode(value);
    }
    return out;
}

}  // namespace rt
