#include "server/util/JsonWriter.h"

#include <cmath>

namespace tolka::server {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence starting at text[i], or 0: overlong forms,
// surrogates and code points past U+10FFFF are not well formed.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    std::size_t left = text.size() - i;
    unsigned char lead = at(0);
    if (lead >= 0xC2 && lead <= 0xDF) return left >= 2 && continuation(at(1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !continuation(at(1)) || !continuation(at(2))) return 0;
        if (lead == 0xE0 && at(1) < 0xA0) return 0;  // overlong
        if (lead == 0xED && at(1) > 0x9F) return 0;  // surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !continuation(at(1)) || !continuation(at(2)) || !continuation(at(3)))
            return 0;
        if (lead == 0xF0 && at(1) < 0x90) return 0;  // overlong
        if (lead == 0xF4 && at(1) > 0x8F) return 0;  // past U+10FFFF
        return 4;
    }
    return 0;
}

void appendControl(std::string& out, unsigned char c) {
    switch (c) {
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
    }
}

}  // namespace

void JsonWriter::appendEscaped(std::string& out, std::string_view text) {
    std::size_t run = 0;  // start of the bytes that go out as they are
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (std::size_t length = sequenceLength(text, i)) {
                i += length;
                continue;
            }
        }
        out.append(text.data() + run, i - run);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            appendControl(out, c);
        } else {
            out += kReplacement;
        }
        run = ++i;
    }
    out.append(text.data() + run, text.size() - run);
}

void JsonWriter::separate() {
    if (comma_) out_ += ',';
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_ += '{';
    comma_ = false;
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    comma_ = true;
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    out_ += '[';
    comma_ = false;
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    comma_ = true;
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    out_ += '"';
    appendEscaped(out_, name);
    out_ += "\":";
    comma_ = false;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    separate();
    out_ += '"';
    appendEscaped(out_, text);
    out_ += '"';
    comma_ = true;
    return *this;
}

JsonWriter& JsonWriter::scalar(std::string_view text) {
    separate();
    out_ += text;
    comma_ = true;
    return *this;
}

// The shortest text that reads back as the same double; a whole one keeps its ".0" so that a
// reader still sees a floating-point number. JSON has no infinity or NaN: they become null.
JsonWriter& JsonWriter::value(double number) {
    if (!std::isfinite(number)) return null();
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    std::string_view written(digits, static_cast<std::size_t>(end - digits));
    scalar(written);
    if (written.find_first_of(".e") == std::string_view::npos) out_ += ".0";
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    return scalar(flag ? "true" : "false");
}

JsonWriter& JsonWriter::null() {
    return scalar("null");
}

// Room for what usually follows a large raw value (the reply's closing members), so a ranking
// page is copied into the reply once, not again when the string grows past it.
JsonWriter& JsonWriter::raw(std::string_view json) {
    constexpr std::size_t kFollowing = 256;
    if (out_.capacity() < out_.size() + json.size() + 1)
        out_.reserve(out_.size() + json.size() + kFollowing);
    return scalar(json);
}

}  // namespace tolka::server
