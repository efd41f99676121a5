#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tolka::server {

// Writes JSON text straight into a string, value by value, so a reply is never built as a tree
// first. Commas are placed by the writer; nesting is the caller's (every begin needs its end).
// Text values are escaped; bytes that are not UTF-8 become U+FFFD, so whatever a value holds
// the output stays valid JSON.
class JsonWriter {
  public:
    JsonWriter() = default;
    // Goes on after text written already, as the first value there.
    explicit JsonWriter(std::string start) : out_(std::move(start)) {}

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view text);
    JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(double number);
    JsonWriter& value(bool flag);
    template <typename Integer>
    requires std::is_integral_v<Integer> JsonWriter& value(Integer number) {
        char digits[24];
        auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        return scalar(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    JsonWriter& null();
    // A value that is JSON text already (a shared ranking page), written as it is.
    JsonWriter& raw(std::string_view json);

    template <typename Value>
    JsonWriter& member(std::string_view name, const Value& v) {
        return key(name).value(v);
    }

    const std::string& text() const { return out_; }
    std::string release() { return std::move(out_); }

    // The text as a JSON string's contents (no quotes), escaped as value() escapes it.
    static void appendEscaped(std::string& out, std::string_view text);

  private:
    JsonWriter& scalar(std::string_view text);  // a value that needs no escaping
    void separate();

    std::string out_;
    bool comma_ = false;  // a value was written at this level: the next one needs a comma
};

}  // namespace tolka::server
