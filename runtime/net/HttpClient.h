#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "runtime/net/HttpRequest.h"
#include "runtime/net/TransferBook.h"

namespace rt {

// One libcurl multi handle (the runtime's, or a test's own). Transfers progress only inside poll(),
// which the frame loop calls once per frame, so every completion callback runs on the game thread.
class HttpClient {
  public:
    using RequestId = std::uint64_t;
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    // Drops every transfer still under way without calling back.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a transfer; done runs from a later poll() unless the request is cancelled first.
    RequestId start(const HttpRequest& request, Callback done);
    // Drops a transfer; its callback never runs. Unknown or finished ids are ignored.
    void cancel(RequestId id);
    // Advances every transfer without blocking and delivers the finished ones.
    void poll();
    // Number of transfers started and neither delivered nor cancelled.
    std::size_t inFlight() const;

  private:
    struct Transfer;

    void* multi_;
    TransferBook<Transfer> transfers_;
};

}  // namespace rt
