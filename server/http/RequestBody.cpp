/*
 * Sorts one request body into the request's form, files or raw body, by content type. The
 * constructor picks the route, feed() takes chunks as they come, and finish() settles what can be
 * judged only at the end. Multipart chunks pass through the library's post processor, which calls
 * back onPart(). Parse failures collect in malformed_, while an oversized body is reported through
 * bodyTooLarge alone.
 */
#include "server/http/RequestBody.h"

#include "server/http/UrlEncodedForm.h"

namespace tolka::server {
namespace {

constexpr std::size_t kProcessorBuffer = 16 * 1024;

}  // namespace

RequestBody::RequestBody(MHD_Connection* connection, HttpRequest& request, std::size_t maxBytes)
    : request_(request), maxBytes_(maxBytes) {
    if (request.contentType == "application/x-www-form-urlencoded") {
        kind_ = Kind::UrlEncoded;
        return;
    }
    if (request.contentType != "multipart/form-data") return;
    kind_ = Kind::Multipart;
    processor_ =
        MHD_create_post_processor(connection, kProcessorBuffer, &RequestBody::onPart, this);
    // A multipart body without a boundary cannot be split into parts.
    if (processor_ == nullptr) malformed_ = true;
}

RequestBody::~RequestBody() {
    if (processor_ != nullptr) MHD_destroy_post_processor(processor_);
}

void RequestBody::feed(const char* data, std::size_t size) {
    received_ += size;
    if (request_.bodyTooLarge) return;
    // A body of exactly maxBytes_ still passes. The check comes before the chunk is stored, so no
    // buffer ever holds more than the limit.
    if (received_ > maxBytes_) {
        dropBody();
        return;
    }
    if (kind_ != Kind::Multipart) {
        (kind_ == Kind::Raw ? request_.body : encoded_).append(data, size);
        return;
    }
    if (processor_ == nullptr || malformed_) return;
    if (MHD_post_process(processor_, data, size) != MHD_YES) malformed_ = true;
}

bool RequestBody::finish() {
    // An oversized body is not called malformed, even if an earlier part failed to parse.
    if (request_.bodyTooLarge) return true;
    if (kind_ == Kind::UrlEncoded) {
        if (!decodeUrlEncodedForm(encoded_, request_.form)) malformed_ = true;
        encoded_.clear();
    }
    if (processor_ != nullptr) {
        // The last part ends here: a body cut short fails now.
        if (MHD_destroy_post_processor(processor_) != MHD_YES) malformed_ = true;
        // Keeps the destructor from destroying it a second time.
        processor_ = nullptr;
    }
    return !malformed_;
}

void RequestBody::dropBody() {
    request_.bodyTooLarge = true;
    request_.form.clear();
    request_.files.clear();
    request_.body.clear();
    request_.body.shrink_to_fit();
    encoded_.clear();
    encoded_.shrink_to_fit();
    // It may point into the form or files just emptied.
    currentValue_ = nullptr;
    if (processor_ != nullptr) {
        MHD_destroy_post_processor(processor_);
        processor_ = nullptr;
    }
}

MHD_Result RequestBody::onPart(void* self, MHD_ValueKind, const char* key, const char* fileName,
                               const char* contentType, const char*, const char* data,
                               uint64_t offset, size_t size) {
    auto* body = static_cast<RequestBody*>(self);
    // Offset 0 starts a new part; later chunks append to the same string. The pointer into files
    // holds because that vector grows only here, where the pointer is replaced at once.
    if (offset == 0 || body->currentValue_ == nullptr) {
        std::string name = key != nullptr ? key : "";
        if (fileName != nullptr) {
            body->request_.files.push_back(
                {name, fileName, contentType != nullptr ? contentType : "", {}});
            body->currentValue_ = &body->request_.files.back().data;
        } else {
            // A repeated field starts over: the last one wins.
            std::string& value = body->request_.form[name];
            value.clear();
            body->currentValue_ = &value;
        }
    }
    if (size > 0) body->currentValue_->append(data, size);
    return MHD_YES;
}

}  // namespace tolka::server
