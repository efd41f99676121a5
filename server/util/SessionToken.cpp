#include "server/util/SessionToken.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace tolka::server {
namespace {

std::string hex(const unsigned char* bytes, std::size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

}  // namespace

std::string SessionToken::generate() {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes");
    return hex(bytes, sizeof bytes);
}

std::string SessionToken::hash(const std::string& token) {
    // The algorithm fetched once and a context per thread: looking the algorithm up and
    // making a context cost more than hashing a token, and every request of a player checks
    // one.
    static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    thread_local const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(
        EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!sha256 || !context || EVP_DigestInit_ex2(context.get(), sha256, nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), token.data(), token.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &size) != 1)
        throw std::runtime_error("SHA-256 failed");
    return hex(digest, size);
}

bool SessionToken::matches(const std::string& token, const std::string& storedHash) {
    if (token.empty() || storedHash.empty()) return false;
    std::string computed = hash(token);
    return computed.size() == storedHash.size() &&
           CRYPTO_memcmp(computed.data(), storedHash.data(), computed.size()) == 0;
}

}  // namespace tolka::server
