/*
 * Talks to PostgreSQL through libpq and saves round trips by holding statements back. defer() and,
 * inside a transaction, command() only fill deferred_; the next each(), script() or insertRows()
 * sends that queue first, in a pipeline, so a queued statement's failure surfaces there.
 * commitUnanswered() can leave an answer pending, which settle() must read before the connection
 * is used again. Statements are prepared once under numbered names and cached.
 */
#include "server/store/postgres/PgConnection.h"

#include <libpq-fe.h>

#include <memory>
#include <optional>

namespace tolka::server {
namespace {

// Replaces libpq's default processor, which prints notices to stderr.
void ignoreNotice(void*, const char*) {}

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The SQLSTATE in the result decides the kind; without a result it is Other. The message is copied
// before the throw, because the caller's Result is freed as the stack unwinds.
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
          // the connection closes; its name is never used again. Inside a transaction it goes
          // after the deferred statements, which may still name it.
          std::string deallocate = "DEALLOCATE " + name;
          if (deferred_.empty() && PQtransactionStatus(conn_) != PQTRANS_INTRANS) {
              Result(PQexec(conn_, deallocate.c_str()), PQclear);
          } else {
              deferred_.push_back({std::move(deallocate), false, {}});
          }
      }) {
    conn_ = PQconnectdb(url.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it.
        // PQfinish is due even after a failed connect, and the destructor does not run when a
        // constructor throws.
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

// Tells what libpq last noticed; nothing is sent, so a dropped link shows only after a call has
// run into it.
bool PgConnection::broken() const {
    return PQstatus(conn_) != CONNECTION_OK;
}

// Rewrites each ? outside quotes to libpq's numbered form: "a = ? AND b = '?'" becomes "a = $1 AND
// b = '?'". PQprepare goes out at once, ahead of anything still in deferred_, and a failure throws
// before the cache learns the statement.
const std::string& PgConnection::prepared(const std::string& sql, int params) {
    settle();
    if (auto* found = prepared_.find(sql)) return *found;
    std::string numbered;
    int index = 0;
    bool quoted = false;
    for (char c : sql) {
        // A doubled quote inside a literal flips this twice, so the state after the pair is
        // unchanged.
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

namespace {

// A row of a result in text format.
class PgCursor final : public SqlCursor {
  public:
    PgCursor(const PGresult* result, int row) : result_(result), row_(row) {}

    int columns() const override { return PQnfields(result_); }
    bool isNull(int column) const override { return PQgetisnull(result_, row_, column); }
    int64_t i64(int column) const override { return parseInteger(text(column)); }
    // The view points into the result, which each() frees when it ends, so a reader must copy what
    // it keeps.
    std::string_view text(int column) const override {
        return {PQgetvalue(result_, row_, column),
                static_cast<std::size_t>(PQgetlength(result_, row_, column))};
    }
    // Numbers come back as strings here too, because the result is in text format; i64() is what
    // parses them.
    SqlValue value(int column) const override {
        if (isNull(column)) return nullptr;
        return std::string(text(column));
    }

  private:
    const PGresult* result_;
    int row_;
};

}  // namespace

// Parameters in libpq's form: texts, null pointers for NULLs.
struct PgConnection::Parameters {
    // {7, "ab", null} gives "7", "ab" and a null pointer. Texts are borrowed, so params must
    // outlive this object.
    explicit Parameters(const std::vector<SqlValue>& params) : values(params.size(), nullptr) {
        numbers.reserve(params.size());  // never moved: values point into it
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (const auto* number = std::get_if<int64_t>(&params[i])) {
                values[i] = numbers.emplace_back(std::to_string(*number)).c_str();
            } else if (const auto* text = std::get_if<std::string>(&params[i])) {
                values[i] = text->c_str();
            }
        }
    }
    std::vector<std::string> numbers;
    std::vector<const char*> values;
};

void PgConnection::each(const std::string& sql, const std::vector<SqlValue>& params,
                        SqlRowReader read) {
    settle();
    const Parameters parameters(params);
    int count = static_cast<int>(params.size());
    // Prepared before the queue is looked at, since adding to the cache may push out a statement
    // and queue its DEALLOCATE.
    const std::string& name = prepared(sql, count);
    Result result(deferred_.empty() ? PQexecPrepared(conn_, name.c_str(), count,
                                                     parameters.values.data(), nullptr, nullptr, 0)
                                    : pipelined(&name, nullptr, count, parameters.values.data()),
                  PQclear);
    auto status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) fail(conn_, result.get(), "query");
    const int rows = PQntuples(result.get());
    for (int r = 0; r < rows; ++r) read(PgCursor(result.get(), r));
}

// Inside a transaction the statement only joins the queue, so its failure is thrown by a later
// call that sends it. A non-empty queue counts as inside, because libpq still reports an idle
// connection while the opening statement waits there.
void PgConnection::command(const std::string& sql, const std::vector<SqlValue>& params) {
    settle();
    // Outside a transaction nothing would carry it, and it would not be atomic with anything.
    if (deferred_.empty() && PQtransactionStatus(conn_) != PQTRANS_INTRANS) {
        SqlConnection::command(sql, params);
        return;
    }
    // The name is copied, so it survives the cache dropping the statement; the DEALLOCATE then
    // queues behind this use.
    Deferred statement{prepared(sql, static_cast<int>(params.size())), true, {}};
    statement.params.reserve(params.size());
    for (const auto& param : params) {
        if (const auto* number = std::get_if<int64_t>(&param)) {
            statement.params.emplace_back(std::to_string(*number));
        } else if (const auto* text = std::get_if<std::string>(&param)) {
            statement.params.emplace_back(*text);
        } else {
            statement.params.emplace_back(std::nullopt);
        }
    }
    deferred_.push_back(std::move(statement));
}

void PgConnection::commitUnanswered() {
    if (!deferred_.empty()) {
        // Nothing was sent, so no transaction was begun.
        deferred_.clear();
        return;
    }
    if (PQenterPipelineMode(conn_) != 1) {
        script("COMMIT");
        return;
    }
    // settle() later drops the COMMIT's result unread, so this path fits only transactions whose
    // outcome nobody needs to know.
    unanswered_ = true;
    // Not sent: the connection is broken, which its next statement reports.
    if (PQsendQueryParams(conn_, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0) != 1 ||
        PQpipelineSync(conn_) != 1)
        settle();
}

// Reads the pending answer to its end and leaves pipeline mode, since libpq refuses blocking calls
// such as PQexec inside it. The usual sequence is the COMMIT's result, a null, then the sync.
void PgConnection::settle() {
    if (!unanswered_) return;
    unanswered_ = false;
    int nulls = 0;
    while (true) {
        PGresult* result = PQgetResult(conn_);
        if (result == nullptr) {
            if (++nulls > 1 || PQstatus(conn_) != CONNECTION_OK) break;
            continue;
        }
        nulls = 0;
        const bool synced = PQresultStatus(result) == PGRES_PIPELINE_SYNC;
        PQclear(result);
        if (synced) break;
    }
    PQexitPipelineMode(conn_);
}

// Queues text to be sent unprepared and without parameters; it has to be a single SQL command.
void PgConnection::defer(std::string sql) {
    deferred_.push_back({std::move(sql), false, {}});
}

void PgConnection::discardDeferred() {
    deferred_.clear();
}

// Sends the queue, then the named statement or the text if one is given, and returns one result
// that the caller must free. Callers treat null as a fatal error. They come here only with a
// non-empty deferred_, which the index arithmetic below relies on.
PGresult* PgConnection::pipelined(const std::string* name, const std::string* text, int count,
                                  const char* const* values) {
    std::vector<Deferred> deferred;
    // Emptied before sending, so a failure here does not leave statements to be sent a second
    // time.
    deferred.swap(deferred_);
    if (PQenterPipelineMode(conn_) != 1) return nullptr;
    bool sent = true;
    std::vector<const char*> texts;
    for (const auto& statement : deferred) {
        texts.clear();
        for (const auto& param : statement.params) texts.push_back(param ? param->c_str() : nullptr);
        // Once one send fails the rest are skipped. A pipeline takes only the extended protocol,
        // hence PQsendQueryParams even for text without parameters.
        sent = sent && (statement.prepared
                            ? PQsendQueryPrepared(conn_, statement.sql.c_str(),
                                                  static_cast<int>(texts.size()), texts.data(),
                                                  nullptr, nullptr, 0)
                            : PQsendQueryParams(conn_, statement.sql.c_str(), 0, nullptr, nullptr,
                                                nullptr, nullptr, 0)) == 1;
    }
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
        // With BEGIN, a failing UPDATE and a query, the UPDATE's error at index 1 is kept; the
        // query's result at index 2 is freed, because an answer is already there.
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

// PQexec accepts several commands in one text, but with a non-empty queue the text goes through
// PQsendQueryParams, which takes just one.
void PgConnection::script(const std::string& sql) {
    settle();
    Result result(deferred_.empty() ? PQexec(conn_, sql.c_str())
                                    : pipelined(nullptr, &sql, 0, nullptr),
                  PQclear);
    auto status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        fail(conn_, result.get(), "script");
}

void PgConnection::insertRows(const std::string& table, const std::vector<std::string>& columns,
                              const std::vector<std::vector<SqlValue>>& rows) {
    settle();
    // COPY is not possible in pipeline mode, so the queue goes out in a pipeline of its own and
    // must succeed first.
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
    // Values must stand in the order of columns. {7, "x\y", null} becomes 7, a tab, x\\y, a tab
    // and \N; the doubled backslash keeps a text that reads \N apart from a NULL.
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
        // The shift binds before the comparison, so the buffer is sent once it passes 1048576
        // bytes, after a whole row.
        if (buffer.size() > 1 << 20) flush();
    }
    flush();
    if (PQputCopyEnd(conn_, nullptr) != 1)
        throw SqlError(SqlError::Kind::Other, std::string("copy: ") + PQerrorMessage(conn_));
    Result end(PQgetResult(conn_), PQclear);
    auto status = end ? PQresultStatus(end.get()) : PGRES_FATAL_ERROR;
    // libpq takes no new command until PQgetResult has returned null, so whatever is left is read
    // and freed.
    while (Result more{PQgetResult(conn_), PQclear}) {
    }
    if (status != PGRES_COMMAND_OK) fail(conn_, end.get(), "copy");
}

}  // namespace tolka::server
