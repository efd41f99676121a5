/*
 * Holds what the drivers share: reading cells as integers or text whichever way they arrived, and
 * default versions of the statement helpers. The helpers all end in each, directly or through
 * command, so a driver overrides them only where it has a better way.
 */
#include "server/store/sql/SqlConnection.h"

#include <algorithm>
#include <charconv>

namespace tolka::server {

int64_t parseInteger(std::string_view text) {
    if (text.empty()) return 0;
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number in the 64-bit range: "12a" throws, and so does "12 ". The
    // message quotes at most 40 characters.
    if (error != std::errc() || end != text.data() + text.size())
        throw StoreError("not an integer: " + std::string(text.substr(0, 40)));
    return value;
}

bool SqlRow::isNull(std::size_t column) const {
    return std::holds_alternative<std::nullptr_t>(cells.at(column));
}

// NULL reads as 0, so a caller that must tell them apart asks isNull first. A column outside the
// row throws std::out_of_range.
int64_t SqlRow::i64(std::size_t column) const {
    const auto& cell = cells.at(column);
    if (const auto* number = std::get_if<int64_t>(&cell)) return *number;
    const auto* text = std::get_if<std::string>(&cell);
    return text ? parseInteger(*text) : 0;
}

std::string SqlRow::str(std::size_t column) const {
    const auto& cell = cells.at(column);
    if (const auto* text = std::get_if<std::string>(&cell)) return *text;
    if (const auto* number = std::get_if<int64_t>(&cell)) return std::to_string(*number);
    return {};
}

std::vector<SqlRow> SqlConnection::query(const std::string& sql,
                                         const std::vector<SqlValue>& params) {
    std::vector<SqlRow> rows;
    // The cursor is valid only during the callback, so each cell is copied into a value the row
    // owns.
    auto copy = [&rows](const SqlCursor& cursor) {
        SqlRow& row = rows.emplace_back();
        const int columns = cursor.columns();
        row.cells.reserve(columns);
        for (int c = 0; c < columns; ++c) row.cells.push_back(cursor.value(c));
    };
    each(sql, params, copy);
    return rows;
}

void SqlConnection::command(const std::string& sql, const std::vector<SqlValue>& params) {
    // A named variable, because SqlRowReader keeps only a reference to it.
    auto ignore = [](const SqlCursor&) {};
    each(sql, params, ignore);
}

// Stays 0 when the statement returns no row.
int64_t SqlConnection::insertGivingKey(const std::string& insert,
                                       const std::vector<SqlValue>& params,
                                       const std::string& key) {
    int64_t given = 0;
    each(insert + " RETURNING " + key, params, [&given](const SqlCursor& row) { given = row.i64(0); });
    return given;
}

// RETURNING yields one row for each row written, so an insert skipped by ON CONFLICT DO NOTHING
// yields none and the answer is false.
bool SqlConnection::changesRow(const std::string& write, const std::vector<SqlValue>& params) {
    bool changed = false;
    each(write + " RETURNING 1", params, [&changed](const SqlCursor&) { changed = true; });
    return changed;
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
    // 1200 rows go out as 500, 500 and 200. Full batches have identical text, so a driver that
    // caches by text can reuse the statement. Each row needs exactly one value per column, in the
    // order of columns, since the parameters form one flat list.
    for (std::size_t start = 0; start < rows.size(); start += kBatch) {
        std::size_t end = std::min(rows.size(), start + kBatch);
        std::string sql = "INSERT INTO " + table + " (" + names + ") VALUES ";
        std::vector<SqlValue> params;
        for (std::size_t i = start; i < end; ++i) {
            sql += (i > start ? "," : "") + one;
            params.insert(params.end(), rows[i].begin(), rows[i].end());
        }
        command(sql, params);
    }
}

}  // namespace tolka::server
