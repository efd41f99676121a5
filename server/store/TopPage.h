#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "server/store/Records.h"

namespace tolka::server {

// One page of a ranking as the store read it. Every request that asks for the page until a
// change reaches it shares this one, and with it the text made of it, made once.
class TopPage {
  public:
    explicit TopPage(std::vector<ScoreRow> rows) : rows_(std::move(rows)) {}

    const std::vector<ScoreRow>& rows() const { return rows_; }
    // What render makes of the rows, by the first caller only.
    const std::string& text(
        const std::function<std::string(const std::vector<ScoreRow>&)>& render) const {
        std::call_once(rendered_, [&] { text_ = render(rows_); });
        return text_;
    }

  private:
    std::vector<ScoreRow> rows_;
    mutable std::once_flag rendered_;
    mutable std::string text_;
};

}  // namespace tolka::server
