/*
 * Orders writers with two one-byte locks on a side file: acquire() takes the turnstile, waits for
 * the turn while holding it, then frees the turnstile for the next waiter. The turn itself stays
 * held until release().
 */
#include "server/store/sqlite/WriteTurns.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "server/store/Store.h"

namespace tolka::server {
namespace {

constexpr int kTurnstile = 0;
constexpr int kTurn = 1;

}  // namespace

WriteTurns::WriteTurns(const std::string& databasePath) : path_(databasePath + "-writers") {
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) throw StoreError("cannot open " + path_ + ": " + std::strerror(errno));
}

WriteTurns::~WriteTurns() {
    ::close(fd_);
}

void WriteTurns::acquire() {
    if (!lock(kTurnstile, F_WRLCK))
        throw StoreError("cannot lock " + path_ + ": " + std::strerror(errno));
    if (!lock(kTurn, F_WRLCK)) {
        // The unlock below may overwrite errno, so the cause of the failure is kept first.
        const int error = errno;
        lock(kTurnstile, F_UNLCK);
        throw StoreError("cannot lock " + path_ + ": " + std::strerror(error));
    }
    lock(kTurnstile, F_UNLCK);
}

void WriteTurns::release() noexcept {
    lock(kTurn, F_UNLCK);
}

bool WriteTurns::lock(int byte, short type) noexcept {
    // Zeroed because open-file-description locks require l_pid to be 0.
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    // A signal can interrupt the blocking wait, which then starts again.
    while (::fcntl(fd_, F_OFD_SETLKW, &range) != 0)
        if (errno != EINTR) return false;
    return true;
}

}  // namespace tolka::server
