#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Small files in the application's private directory. Strings are stored length-prefixed (an
// unsigned 16-bit big-endian byte count, then UTF-8), integers as 32-bit big-endian. Every write
// replaces the file atomically: a failed write leaves the previous file as it was.
class Storage {
  public:
    // Storage in the given directory, created on the first write.
    explicit Storage(std::filesystem::path directory);

    // Moves the storage to another directory (headless runs and tests use a private one).
    void setDirectory(std::filesystem::path directory);
    // The directory files are kept in.
    const std::filesystem::path& directory() const { return directory_; }

    // True when a file of that name exists.
    bool exists(std::string_view name) const;
    // Deletes the file; true when it existed and is gone.
    bool remove(std::string_view name);

    // The length-prefixed string stored under name; none when missing or truncated.
    std::optional<std::string> readString(std::string_view name) const;
    // Stores one length-prefixed string; false (nothing written) when over 65535 bytes.
    bool writeString(std::string_view name, std::string_view text);
    // The 32-bit big-endian integer stored under name; none when missing or too short.
    std::optional<std::int32_t> readInt(std::string_view name) const;
    // Stores one 32-bit big-endian signed integer.
    bool writeInt(std::string_view name, std::int32_t value);
    // The whole content of the file; none when missing.
    std::optional<std::string> readBytes(std::string_view name) const;
    // Replaces the file with the given bytes.
    bool writeBytes(std::string_view name, std::string_view bytes);

    // Called after every file written or removed (a browser persists the directory then).
    void setChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

    // True for a plain file name: not empty, no path separator or NUL, not "." or "..".
    static bool isValidName(std::string_view name);
    // The XDG data directory of the application.
    static std::filesystem::path defaultDirectory();

  private:
    std::optional<std::filesystem::path> pathOf(std::string_view name) const;

    bool notifyChange(bool changed) const;

    std::filesystem::path directory_;
    std::function<void()> changed_;
};

}  // namespace rt
