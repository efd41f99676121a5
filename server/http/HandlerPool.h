#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tolka::server {

// A fixed set of threads that run handlers taken off the event threads, so that handlers
// waiting on a database across the network overlap instead of stalling their connections.
class HandlerPool {
  public:
    explicit HandlerPool(unsigned threads);
    ~HandlerPool();
    HandlerPool(const HandlerPool&) = delete;
    HandlerPool& operator=(const HandlerPool&) = delete;

    void submit(std::function<void()> job);
    // Runs every job already submitted, then ends the threads.
    void stop();

  private:
    void work();

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace tolka::server
