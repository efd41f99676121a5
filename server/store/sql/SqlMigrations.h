#pragma once

#include "server/store/sql/SqlConnection.h"
#include "server/store/sql/SqlDialect.h"

namespace tolka::server {

// The versioned schema. Each step runs once, in order, in the caller's transaction; the version
// reached is kept in schema_version. Steps are only ever appended.
class SqlMigrations {
  public:
    static int newestVersion();
    static int currentVersion(SqlConnection& connection);
    // Applies every step above the current version; returns the version reached.
    static int migrate(SqlConnection& connection, const SqlDialect& dialect);
};

}  // namespace tolka::server
