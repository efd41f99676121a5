#include "server/store/postgres/PgConnection.h"

#include <libpq-fe.h>

#include <memory>

namespace tolka::server {
namespace {

void ignoreNotice(void*, const char*) {}

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

[[noreturn]] void fail(PGconn* conn, PGresult* result, const std::string& what) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string code = state ? state : "";
    // 40001 serialization failure, 40P01 deadlock: the transaction may succeed when repeated.
    auto kind = code == "40001" || code == "40P01" ? SqlError::Kind::Retry
                : code == "23505"                  ? SqlError::Kind::Unique
                                                   : SqlError::Kind::Other;
    // A pipeline's error is its result's; the connection's message may be empty by then.
    std::string message = result ? PQresultErrorMessage(result) : "";
    if (message.empty()) message = conn ? PQerrorMessage(conn) : "no connection";
    throw SqlError(kind, what + ": " + message);
}

}  // namespace

PgConnection::PgConnection(const std::string& url)
    : prepared_(kStatementCacheSize, [this](std::string& name) {
          // A failure (an aborted transaction) only leaves the statement on the server until
          // the connection closes; its name is never used again.
          Result(PQexec(conn_, ("DEALLOCATE " + name).c_str()), PQclear);
      }) {
    conn_ = PQconnectdb(url.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
        PQfinish(conn_);
        conn_ = nullptr;
        throw SqlError(SqlError::Kind::Other, "cannot connect to PostgreSQL: " + message);
    }
    PQsetNoticeProcessor(conn_, ignoreNotice, nullptr);
    script("SET client_min_messages TO warning");
}

PgConnection::~PgConnection() {
    // Closing the connection frees its statements on the server.
    prepared_.forget();
    PQfinish(conn_);
}

bool PgConnection::broken() const {
    return PQstatus(conn_) != CONNECTION_OK;
}

const std::string& PgConnection::prepared(const std::string& sql, int params) {
    if (auto* found = prepared_.find(sql)) return *found;
    std::string numbered;
    int index = 0;
    bool quoted = false;
    for (char c : sql) {
        if (c == '\'') quoted = !quoted;
        if (c == '?' && !quoted) {
            numbered += "$" + std::to_string(++index);
        } else {
            numbered += c;
        }
    }
    std::string name = "s" + std::to_string(++named_);
    Result result(PQprepare(conn_, name.c_str(), numbered.c_str(), params, nullptr), PQclear);
    if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        fail(conn_, result.get(), "prepare");
    return prepared_.add(sql, std::move(name));
}

std::vector<SqlRow> PgConnection::query(const std::string& sql,
                                        const std::vector<SqlValue>& params) {
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (std::holds_alternative<int64_t>(params[i])) {
            texts[i] = std::to_string(std::get<int64_t>(params[i]));
            values[i] = texts[i].c_str();
        } else if (std::holds_alternative<std::string>(params[i])) {
            values[i] = std::get<std::string>(params[i]).c_str();
        }
    }
    int count = static_cast<int>(params.size());
    const std::string& name = prepared(sql, count);
    Result result(deferred_.empty() ? PQexecPrepared(conn_, name.c_str(), count, values.data(),
                                                     nullptr, nullptr, 0)
                                    : pipelined(&name, nullptr, count, values.data()),
                  PQclear);
    auto status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) fail(conn_, result.get(), "query");
    std::vector<SqlRow> rows;
    int rowCount = PQntuples(result.get());
    int columns = PQnfields(result.get());
    rows.reserve(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        SqlRow row;
        row.cells.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(result.get(), r, c)) {
                row.cells.emplace_back(nullptr);
            } else {
                row.cells.emplace_back(
                    std::string(PQgetvalue(result.get(), r, c), PQgetlength(result.get(), r, c)));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void PgConnection::defer(std::string sql) {
    deferred_.push_back(std::move(sql));
}

PGresult* PgConnection::pipelined(const std::string* name, const std::string* text, int count,
                                  const char* const* values) {
    std::vector<std::string> deferred;
    deferred.swap(deferred_);
    if (PQenterPipelineMode(conn_) != 1) return nullptr;
    bool sent = true;
    for (const auto& statement : deferred)
        sent = sent && PQsendQueryParams(conn_, statement.c_str(), 0, nullptr, nullptr, nullptr,
                                         nullptr, 0) == 1;
    if (name != nullptr) {
        sent = sent && PQsendQueryPrepared(conn_, name->c_str(), count, values, nullptr, nullptr,
                                           0) == 1;
    } else if (text != nullptr) {
        sent = sent &&
               PQsendQueryParams(conn_, text->c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    }
    sent = sent && PQpipelineSync(conn_) == 1;
    // Each statement's results end with a null; the sync's own result ends the pipeline. The
    // first failure is the answer; the statements after it only report that they did not run.
    const std::size_t last = deferred.size() - (name == nullptr && text == nullptr ? 1 : 0);
    std::size_t statement = 0;
    PGresult* answer = nullptr;
    int nulls = 0;
    while (sent) {
        PGresult* result = PQgetResult(conn_);
        if (result == nullptr) {
            ++statement;
            // Two nulls in a row: the connection is gone and nothing more comes.
            if (++nulls > 1 || PQstatus(conn_) != CONNECTION_OK) break;
            continue;
        }
        nulls = 0;
        const auto status = PQresultStatus(result);
        if (status == PGRES_PIPELINE_SYNC) {
            PQclear(result);
            break;
        }
        const bool failed = status == PGRES_FATAL_ERROR;
        const bool keep = (failed && (answer == nullptr || PQresultStatus(answer) != PGRES_FATAL_ERROR)) ||
                          (statement == last && answer == nullptr);
        if (keep) {
            if (answer != nullptr) PQclear(answer);
            answer = result;
        } else {
            PQclear(result);
        }
    }
    PQexitPipelineMode(conn_);
    return answer;
}

void PgConnection::script(const std::string& sql) {
    Result result(deferred_.empty() ? PQexec(conn_, sql.c_str())
                                    : pipelined(nullptr, &sql, 0, nullptr),
                  PQclear);
    auto status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        fail(conn_, result.get(), "script");
}

void PgConnection::insertRows(const std::string& table, const std::vector<std::string>& columns,
                              const std::vector<std::vector<SqlValue>>& rows) {
    if (!deferred_.empty()) {
        // The copy belongs in the transaction begun before it.
        Result begun(pipelined(nullptr, nullptr, 0, nullptr), PQclear);
        if (!begun || PQresultStatus(begun.get()) != PGRES_COMMAND_OK)
            fail(conn_, begun.get(), "begin");
    }
    std::string names;
    for (std::size_t c = 0; c < columns.size(); ++c) names += (c ? ", " : "") + columns[c];
    Result start(PQexec(conn_, ("COPY " + table + " (" + names + ") FROM STDIN").c_str()), PQclear);
    if (!start || PQresultStatus(start.get()) != PGRES_COPY_IN) fail(conn_, start.get(), "copy");
    std::string buffer;
    auto flush = [this, &buffer] {
        if (PQputCopyData(conn_, buffer.data(), static_cast<int>(buffer.size())) != 1)
            throw SqlError(SqlError::Kind::Other, std::string("copy: ") + PQerrorMessage(conn_));
        buffer.clear();
    };
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c) buffer += '\t';
            if (std::holds_alternative<int64_t>(row[c])) {
                buffer += std::to_string(std::get<int64_t>(row[c]));
            } else if (std::holds_alternative<std::string>(row[c])) {
                // The text format's escapes for the characters it uses itself.
                for (char ch : std::get<std::string>(row[c])) {
                    if (ch == '\\')
                        buffer += "\\\\";
                    else if (ch == '\t')
                        buffer += "\\t";
                    else if (ch == '\n')
                        buffer += "\\n";
                    else if (ch == '\r')
                        buffer += "\\r";
                    else
                        buffer += ch;
                }
            } else {
                buffer += "\\N";
            }
        }
        buffer += '\n';
        if (buffer.size() > 1 << 20) flush();
    }
    flush();
    if (PQputCopyEnd(conn_, nullptr) != 1)
        throw SqlError(SqlError::Kind::Other, std::string("copy: ") + PQerrorMessage(conn_));
    Result end(PQgetResult(conn_), PQclear);
    auto status = end ? PQresultStatus(end.get()) : PGRES_FATAL_ERROR;
    while (Result more{PQgetResult(conn_), PQclear}) {
    }
    if (status != PGRES_COMMAND_OK) fail(conn_, end.get(), "copy");
}

}  // namespace tolka::server
