/*
 * Jobs pass through one locked queue: submit() appends, the workers take from the front, and
 * stop() lets them drain it before joining them.
 */
#include "server/http/HandlerPool.h"

namespace tolka::server {

HandlerPool::HandlerPool(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

HandlerPool::~HandlerPool() {
    stop();
}

void HandlerPool::submit(std::function<void()> job) {
    {
        std::lock_guard guard(lock_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void HandlerPool::stop() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
    // With the list empty, the destructor's stop() after an explicit one has nothing left to join.
    threads_.clear();
}

void HandlerPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock guard(lock_);
            wake_.wait(guard, [this] { return stopping_ || !jobs_.empty(); });
            // Tests the queue, not stopping_, so that jobs still queued at a stop are run first.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without the lock, so that other workers can take jobs meanwhile.
        job();
    }
}

}  // namespace tolka::server
