/*
 * Creates and removes the databases that tests run on. SQLite gets a file in a random folder,
 * PostgreSQL a random schema in a shared cluster. The kind and place are both part of url_, so
 * openAgain and connect reach the same data. The cluster is announced by a url or an error file in
 * the folder that TOLKA_PG_STATE names.
 */
#include "tests/server/support/TestStores.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "server/store/postgres/PgConnection.h"
#include "server/store/sqlite/SqliteConnection.h"

namespace tolka::server::test {
namespace {

// Trailing newlines and spaces are cut because the text becomes part of a URL or a message. A file
// that cannot be opened gives an empty string.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string out = text.str();
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

std::filesystem::path pgState() {
    const char* state = std::getenv("TOLKA_PG_STATE");
    return state ? std::filesystem::path(state) : std::filesystem::path();
}

std::string randomName(const std::string& prefix) {
    std::random_device device;
    std::ostringstream name;
    name << prefix << std::hex << device() << device();
    return name.str();
}

}  // namespace

std::filesystem::path makeTempDir(const std::string& prefix) {
    auto dir = std::filesystem::temp_directory_path() / randomName(prefix);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string TestStore::pgUnavailable() {
    auto state = pgState();
    if (state.empty()) return "TOLKA_PG_STATE is not set (run the tests through ctest)";
    if (std::filesystem::exists(state / "url")) return "";
    if (std::filesystem::exists(state / "error")) return readFile(state / "error");
    return "no PostgreSQL test cluster was started in " + state.string();
}

TestStore::TestStore(const std::string& kind) : dir_(makeTempDir("tolka-test-")) {
    if (kind == "sqlite") {
        url_ = "sqlite:" + (dir_ / "tolka.db").string();
    } else {
        baseUrl_ = readFile(pgState() / "url");
        schema_ = randomName("t_");
        // The schema has to exist before the store opens on it; this connection lasts for the one
        // statement.
        PgConnection(baseUrl_).script("CREATE SCHEMA " + schema_);
        // %3D is an encoded =, so the server gets -csearch_path=t_... and connections made from
        // this URL start in the schema. baseUrl_ must not have a query of its own.
        url_ = baseUrl_ + "?options=-csearch_path%3D" + schema_;
    }
    store_ = openStore(url_, 8);
}

TestStore::~TestStore() {
    // The store is closed before the schema or file under it goes.
    store_.reset();
    if (!schema_.empty()) {
        try {
            PgConnection(baseUrl_).script("DROP SCHEMA " + schema_ + " CASCADE");
        } catch (const std::exception&) {
            // The cluster is thrown away after the run anyway.
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::unique_ptr<Store> TestStore::openAgain() const {
    return openStore(url_, 8);
}

std::unique_ptr<SqlConnection> TestStore::connect() const {
    // No schema means SQLite, and substr(7) drops the seven characters of "sqlite:" to leave the
    // path.
    if (schema_.empty()) return std::make_unique<SqliteConnection>(url_.substr(7));
    return std::make_unique<PgConnection>(url_);
}

}  // namespace tolka::server::test
