/*
 * Reads, signs and verifies the message that reports a completed offer. fromForm builds a callback
 * from a request's form, and message() joins its fields into the text that both sign() and
 * signedWith() run through hmacHex, so both work on the same format. fromForm checks only the
 * shape of the fields; its caller must call signedWith before acting on a callback from outside.
 */
#include "server/offerwall/OfferCallback.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace tolka::server {
namespace {

// 1 to 128 characters from letters, digits and "-_.:".
bool token(const std::string& text) {
    if (text.empty() || text.size() > 128) return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.' &&
            c != ':')
            return false;
    return true;
}

// A missing field reads as empty, which token() then refuses.
std::string field(const HttpRequest& request, const char* name) {
    auto found = request.form.find(name);
    return found == request.form.end() ? std::string() : found->second;
}

std::string hmacHex(const std::string& secret, const std::string& message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest,
              &size))
        throw std::runtime_error("HMAC-SHA256 failed");
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: byte 0x3a becomes "3a".
        out += digits[digest[i] >> 4];
        out += digits[digest[i] & 15];
    }
    return out;
}

}  // namespace

bool knownOfferService(const std::string& service) {
    return service == "tnk" || service == "adsync";
}

std::optional<OfferCallback> OfferCallback::fromForm(const HttpRequest& request) {
    OfferCallback callback{field(request, "service"), field(request, "txid"),
                           field(request, "custno"),  field(request, "offer"),
                           field(request, "ruby"),    field(request, "sig")};
    // The signature is left out: a form without sig still gives a callback, and signedWith()
    // returns false for it.
    for (const std::string* text : {&callback.service, &callback.transactionId, &callback.custno,
                                    &callback.offer, &callback.ruby})
        if (!token(*text)) return std::nullopt;
    return callback;
}

// The order and the separators are part of the signed format; changing them here alone makes
// signatures from the other side fail.
std::string OfferCallback::message() const {
    return service + "\n" + transactionId + "\n" + custno + "\n" + offer + "\n" + ruby;
}

void OfferCallback::sign(const std::string& secret) {
    signature = hmacHex(secret, message());
}

bool OfferCallback::signedWith(const std::string& secret) const {
    if (secret.empty() || signature.empty()) return false;
    const std::string expected = hmacHex(secret, message());
    // CRYPTO_memcmp reads the same number of bytes from both, so the lengths must match first.
    return expected.size() == signature.size() &&
           CRYPTO_memcmp(expected.data(), signature.data(), expected.size()) == 0;
}

}  // namespace tolka::server
