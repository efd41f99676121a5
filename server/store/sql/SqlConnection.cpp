#include "server/store/sql/SqlConnection.h"

#include <algorithm>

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

void SqlConnection::insertRows(const std::string& table, const std::vector<std::string>& columns,
                               const std::vector<std::vector<SqlValue>>& rows) {
    constexpr std::size_t kBatch = 500;
    std::string names, one = "(";
    for (std::size_t c = 0; c < columns.size(); ++c) {
        names += (c ? ", " : "") + columns[c];
        one += c ? ",?" : "?";
    }
    one += ")";
    for (std::size_t start = 0; start < rows.size(); start += kBatch) {
        std::size_t end = std::min(rows.size(), start + kBatch);
        std::string sql = "INSERT INTO " + table + " (" + names + ") VALUES ";
        std::vector<SqlValue> params;
        for (std::size_t i = start; i < end; ++i) {
            sql += (i > start ? "," : "") + one;
            params.insert(params.end(), rows[i].begin(), rows[i].end());
        }
        query(sql, params);
    }
}

}  // namespace tolka::server
