/*
 * Runs work while catching whatever it throws, and builds on that a default writeLater that
 * finishes before returning.
 */
#include "server/store/Store.h"

namespace tolka::server {

std::exception_ptr failureOf(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

void Store::writeLater(std::function<void(StoreTx&)> work, Done done) {
    done(failureOf([&] { write(work); }));
}

}  // namespace tolka::server
