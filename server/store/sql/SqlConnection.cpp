#include "server/store/sql/SqlConnection.h"

namespace tolka::server {

int64_t SqlRow::i64(std::size_t column) const {
    const auto& cell = cells.at(column);
    if (!cell || cell->empty()) return 0;
    return std::stoll(*cell);
}

std::string SqlRow::str(std::size_t column) const {
    const auto& cell = cells.at(column);
    return cell ? *cell : std::string();
}

}  // namespace tolka::server
