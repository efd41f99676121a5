#include "server/store/Store.h"

namespace tolka::server {

void Store::writeLater(std::function<void(StoreTx&)> work, Done done) {
    std::exception_ptr error;
    try {
        write(work);
    } catch (...) {
        error = std::current_exception();
    }
    done(error);
}

}  // namespace tolka::server
