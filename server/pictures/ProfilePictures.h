#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tolka::server {

// The players' profile pictures: small JPEG files under the data directory, named only by
// validated customer numbers (profile/<folder>/<custno>.profile_img).
class ProfilePictures {
  public:
    ProfilePictures(std::filesystem::path dataDir, std::size_t maxBytes, int maxSide)
        : root_(std::move(dataDir) / "profile"), maxBytes_(maxBytes), maxSide_(maxSide) {}

    // Why the bytes are no acceptable picture, or nothing when they are: a JPEG of at most
    // maxBytes that decodes completely to at most maxSide x maxSide pixels.
    std::optional<std::string> check(const std::string& jpeg) const;
    // Replaces the account's picture at once (written beside it, then renamed over it).
    void save(int64_t accountId, const std::string& jpeg) const;
    std::optional<std::string> load(int64_t accountId) const;

  private:
    std::filesystem::path fileOf(int64_t accountId) const;

    std::filesystem::path root_;
    std::size_t maxBytes_;
    int maxSide_;
};

}  // namespace tolka::server
