#pragma once

#include <simdjson.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolka::server {

// Typed access to the fields of an envelope member; a missing or mistyped field throws
// ActionError with E_PARAM naming it, and so does a field given twice (which of the two a
// reader takes differs between JSON libraries). Reads the parsed request in place: valid while
// the parse it comes from is (JsonReader).
class RequestFields {
  public:
    RequestFields() = default;  // no fields
    explicit RequestFields(simdjson::dom::object object) : object_(object) {}

    int64_t integer(const std::string& name) const;
    int64_t integer(const std::string& name, int64_t min, int64_t max) const;
    std::optional<int64_t> optionalInteger(const std::string& name) const;
    std::string text(const std::string& name, std::size_t maxBytes = 256) const;
    std::optional<std::string> optionalText(const std::string& name,
                                            std::size_t maxBytes = 256) const;
    std::vector<std::string> textList(const std::string& name, std::size_t maxItems,
                                      std::size_t maxBytes = 64) const;
    bool has(const std::string& name) const;

    // The member of object called name, absent when missing or null; twice tells whether the
    // object gives it more than once.
    static std::optional<simdjson::dom::element> member(simdjson::dom::object object,
                                                        std::string_view name, bool& twice);

  private:
    std::optional<simdjson::dom::element> find(const std::string& name) const;
    std::optional<simdjson::dom::object> object_;
};

}  // namespace tolka::server
