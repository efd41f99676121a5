#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tolka::server {

// Typed access to the fields of an envelope member; a missing or mistyped field throws
// ActionError with E_PARAM naming it.
class RequestFields {
  public:
    explicit RequestFields(const nlohmann::json& object) : object_(object) {}

    int64_t integer(const std::string& name) const;
    int64_t integer(const std::string& name, int64_t min, int64_t max) const;
    std::optional<int64_t> optionalInteger(const std::string& name) const;
    std::string text(const std::string& name, std::size_t maxBytes = 256) const;
    std::optional<std::string> optionalText(const std::string& name,
                                            std::size_t maxBytes = 256) const;
    std::vector<std::string> textList(const std::string& name, std::size_t maxItems,
                                      std::size_t maxBytes = 64) const;
    bool has(const std::string& name) const;

  private:
    const nlohmann::json* find(const std::string& name) const;
    const nlohmann::json& object_;
};

}  // namespace tolka::server
