#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/store/Store.h"
#include "server/store/sql/SqlConnection.h"

namespace tolka::server::test {

// A fresh, empty store of either kind for one test: a SQLite file in a temporary directory,
// or a schema of its own in the throw-away PostgreSQL cluster that ctest starts. When that
// cluster is not there, pgUnavailable() tells why, and the test skips with that reason.
class TestStore {
  public:
    explicit TestStore(const std::string& kind);
    ~TestStore();

    static std::string pgUnavailable();  // "" when a cluster is running
    Store& store() { return *store_; }
    const std::string& url() const { return url_; }
    const std::filesystem::path& dir() const { return dir_; }
    // Another store on the same database, like a second server instance.
    std::unique_ptr<Store> openAgain() const;
    // A bare connection of the store's driver to the same database.
    std::unique_ptr<SqlConnection> connect() const;

  private:
    std::filesystem::path dir_;
    std::string url_;
    std::string schema_;
    std::string baseUrl_;
    std::unique_ptr<Store> store_;
};

// A temporary directory removed at the end of the test.
std::filesystem::path makeTempDir(const std::string& prefix);

}  // namespace tolka::server::test
