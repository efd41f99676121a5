/*
 * Picks the database backend from the start of the address and opens it, throwing StoreError for
 * an address it does not know.
 */
#include <algorithm>

#include "server/store/Store.h"
#include "server/store/postgres/PgStore.h"
#include "server/store/sqlite/SqliteStore.h"

namespace tolka::server {

std::unique_ptr<Store> openStore(const std::string& url, unsigned poolSize, unsigned writers) {
    const std::string sqlite = "sqlite:";
    // Searching at position 0 alone tests the start: "sqlite:data/a.db" matches and leaves the
    // path "data/a.db".
    if (url.rfind(sqlite, 0) == 0) {
        std::string path = url.substr(sqlite.size());
        if (path.empty()) throw StoreError("sqlite: needs a file path");
        try {
            // A poolSize of 0 or 1 is raised to 2.
            return std::make_unique<SqliteStore>(path, std::max(2u, poolSize));
        } catch (const StoreError& error) {
            // SQLite's own words ("unable to open database file") do not say which file.
            throw StoreError("cannot open the SQLite database " + path + ": " + error.what());
        }
    }
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0)
        return std::make_unique<PgStore>(url, poolSize, writers);
    throw StoreError("unknown database address (sqlite:PATH or postgresql://...)");
}

}  // namespace tolka::server
