#pragma once

#include <string>

namespace tolka::server {

// What differs between the SQL of the two databases; everything else is shared.
struct SqlDialect {
    std::string serialKey;      // an auto-numbered 64-bit primary key column type
    std::string forUpdate;      // suffix that locks the selected rows in a write transaction
    std::string migrationLock;  // statement that keeps two processes from migrating at once
    // Subqueries yielding the elements of one parameter holding a JSON array, so that a list
    // of any length is one statement: "x IN (" + textList + ")"; the column is named item.
    std::string textList;
    std::string integerList;

    static const SqlDialect& sqlite();
    static const SqlDialect& postgresql();
};

}  // namespace tolka::server
