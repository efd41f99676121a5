#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace rt {

// The transfers of one HttpClient by request id, whatever carries them (libcurl, the browser's
// fetch). A transfer is held from its start until it is delivered or cancelled, and every
// outcome, a failure to start included, reaches its callback from poll(), on the game thread.
// Transfer has `HttpResponse response`, a callable `done` taking it, and `bool finished`.
template <typename Transfer>
class TransferBook {
  public:
    using RequestId = std::uint64_t;

    RequestId nextId() { return nextId_++; }

    RequestId add(RequestId id, std::unique_ptr<Transfer> transfer) {
        transfers_.emplace(id, std::move(transfer));
        return id;
    }

    // A transfer that could not start, reported as an unreachable server from the next poll().
    RequestId failAtOnce(RequestId id, std::unique_ptr<Transfer> transfer) {
        transfer->response.ioError = true;
        transfer->response.error = "cannot start the transfer";
        transfer->finished = true;
        return add(id, std::move(transfer));
    }

    Transfer* find(RequestId id) const {
        auto it = transfers_.find(id);
        return it == transfers_.end() ? nullptr : it->second.get();
    }

    // Takes a transfer out without delivering it; null for unknown or delivered ids.
    std::unique_ptr<Transfer> take(RequestId id) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) return nullptr;
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        transfers_.erase(it);
        return transfer;
    }

    // Hands every finished transfer to its callback, forgetting it first.
    void deliverFinished() {
        // A callback may start or cancel requests, so collect first and look each one up again.
        std::vector<RequestId> finished;
        for (const auto& [id, transfer] : transfers_) {
            if (transfer->finished) finished.push_back(id);
        }
        for (RequestId id : finished) {
            std::unique_ptr<Transfer> transfer = take(id);
            if (transfer && transfer->done) transfer->done(transfer->response);
        }
    }

    template <typename Visit>
    void forEach(Visit visit) const {
        for (const auto& [id, transfer] : transfers_) visit(*transfer);
    }

    void clear() { transfers_.clear(); }
    bool empty() const { return transfers_.empty(); }
    std::size_t size() const { return transfers_.size(); }

  private:
    RequestId nextId_ = 1;
    std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace rt
