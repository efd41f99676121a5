#include "server/store/sql/SqlDialect.h"

namespace tolka::server {

const SqlDialect& SqlDialect::sqlite() {
    // SQLite has one writer at a time, so a write transaction's reads are already exclusive.
    static const SqlDialect dialect{"INTEGER PRIMARY KEY AUTOINCREMENT", "", "",
                                    "SELECT value AS item FROM json_each(?)",
                                    "SELECT value AS item FROM json_each(?)"};
    return dialect;
}

const SqlDialect& SqlDialect::postgresql() {
    static const SqlDialect dialect{
        "BIGSERIAL PRIMARY KEY", " FOR UPDATE", "SELECT pg_advisory_xact_lock(7310452)",
        "SELECT json_array_elements_text(CAST(? AS json)) AS item",
        "SELECT CAST(json_array_elements_text(CAST(? AS json)) AS BIGINT) AS item"};
    return dialect;
}

}  // namespace tolka::server
