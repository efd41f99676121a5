#include "server/store/sql/SqlConnection.h"

#include <algorithm>
#include <charconv>

namespace tolka::server {

bool SqlRow::isNull(std::size_t column) const {
    return std::holds_alternative<std::nullptr_t>(cells.at(column));
}

int64_t SqlRow::i64(std::size_t column) const {
    const auto& cell = cells.at(column);
    if (const auto* number = std::get_if<int64_t>(&cell)) return *number;
    const auto* text = std::get_if<std::string>(&cell);
    if (!text || text->empty()) return 0;
    int64_t value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size())
        throw StoreError("not an integer: " + text->substr(0, 40));
    return value;
}

std::string SqlRow::str(std::size_t column) const {
    const auto& cell = cells.at(column);
    if (const auto* text = std::get_if<std::string>(&cell)) return *text;
    if (const auto* number = std::get_if<int64_t>(&cell)) return std::to_string(*number);
    return {};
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
