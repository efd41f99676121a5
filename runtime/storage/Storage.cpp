/*
 * Keeps small named files in one directory. Names pass through pathOf(), which refuses those that
 * are not plain file names, before the disk is touched. The string and integer methods only encode
 * and decode, and leave the file access to readBytes() and writeBytes(). Writes go through
 * replaceFile(), and successful changes are reported through notifyChange().
 */
#include "runtime/storage/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace rt {

namespace {

// Writes all bytes to a temporary file beside target, flushes it to disk and renames it over
// target, so that readers see either the old or the new file, never a part of the new one.
bool replaceFile(const std::filesystem::path& target, std::string_view bytes) {
    // The error is not checked here: if the directory is still missing, mkstemp fails and the
    // function returns false.
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    // The temporary file shares the target's directory because a rename is atomic only within one
    // file system. mkstemp overwrites the X characters in place, so temp then holds the real name.
    std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX"));
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = true;
    std::size_t written = 0;
    while (ok && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A signal may interrupt the call before anything is written, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        // A short write is no failure: the loop goes on from the new offset. A result of 0 ends
        // it, as it would otherwise spin.
        ok = n > 0;
        if (ok) written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename. Otherwise a crash could leave the target's
    // name on an incomplete file.
    ok = ok && fchmod(fd, 0600) == 0 && fsync(fd) == 0;
    // close() stands before the && so that the descriptor is released even after an earlier
    // failure.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself is durable only once the directory is flushed too.
    const int dirFd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    // The new file is already in place here, so a failed directory flush does not change the
    // result.
    if (dirFd >= 0) {
        fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace

Storage::Storage(std::filesystem::path directory) : directory_(std::move(directory)) {}

void Storage::setDirectory(std::filesystem::path directory) {
    directory_ = std::move(directory);
}

std::filesystem::path Storage::defaultDirectory() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Only an absolute path is accepted; otherwise the directory is built from HOME, or from the
    // current directory when that is unset or empty.
    if (dataHome && dataHome[0] == '/') return std::filesystem::path(dataHome) / "tolka";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && home[0] ? home : ".") / ".local" / "share" / "tolka";
}

// Keeps a name from pointing outside the directory. A NUL is refused because system calls would
// end the path there.
bool Storage::isValidName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos &&
           name != "." && name != "..";
}

std::optional<std::filesystem::path> Storage::pathOf(std::string_view name) const {
    if (!isValidName(name)) return std::nullopt;
    return directory_ / std::string(name);
}

// Hands its argument back, so callers can report the change and return the result in one
// expression. A failed operation does not reach the listener.
bool Storage::notifyChange(bool changed) const {
    if (changed && changed_) changed_();
    return changed;
}

bool Storage::exists(std::string_view name) const {
    const auto path = pathOf(name);
    std::error_code error;
    // The overload with an error code returns false on failure instead of throwing.
    return path && std::filesystem::is_regular_file(*path, error);
}

bool Storage::remove(std::string_view name) {
    const auto path = pathOf(name);
    std::error_code error;
    // A missing file gives false here, so the listener is not called for it.
    return notifyChange(path && std::filesystem::remove(*path, error));
}

std::optional<std::string> Storage::readBytes(std::string_view name) const {
    const auto path = pathOf(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Tells a read error from the normal end of the file, so that partial content is not returned
    // as whole.
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool Storage::writeBytes(std::string_view name, std::string_view bytes) {
    const auto path = pathOf(name);
    return notifyChange(path && replaceFile(*path, bytes));
}

std::optional<std::string> Storage::readString(std::string_view name) const {
    const auto bytes = readBytes(name);
    if (!bytes || bytes->size() < 2) return std::nullopt;
    // The casts to unsigned char stop bytes from 0x80 up from being sign-extended. The bytes 01 02
    // give 256 + 2 = 258.
    const std::size_t length =
        (static_cast<unsigned char>((*bytes)[0]) << 8) | static_cast<unsigned char>((*bytes)[1]);
    // A file shorter than its prefix claims is refused, while bytes after the string are ignored.
    if (bytes->size() < 2 + length) return std::nullopt;
    return bytes->substr(2, length);
}

bool Storage::writeString(std::string_view name, std::string_view text) {
    // A longer text would not fit the two-byte prefix.
    if (text.size() > 0xFFFF) return false;
    std::string bytes;
    bytes.reserve(2 + text.size());
    bytes.push_back(static_cast<char>((text.size() >> 8) & 0xFF));
    bytes.push_back(static_cast<char>(text.size() & 0xFF));
    bytes.append(text);
    return writeBytes(name, bytes);
}

std::optional<std::int32_t> Storage::readInt(std::string_view name) const {
    const auto bytes = readBytes(name);
    if (!bytes || bytes->size() < 4) return std::nullopt;
    std::uint32_t value = 0;
    // Shifts in the highest byte first, in unsigned arithmetic: 00 00 01 02 becomes 258.
    for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>((*bytes)[i]);
    return static_cast<std::int32_t>(value);
}

bool Storage::writeInt(std::string_view name, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Split by shifts, so the file is the same whatever the byte order of the machine.
    const char bytes[4] = {static_cast<char>(bits >> 24), static_cast<char>(bits >> 16),
                           static_cast<char>(bits >> 8), static_cast<char>(bits)};
    return writeBytes(name, std::string_view(bytes, 4));
}

}  // namespace rt
