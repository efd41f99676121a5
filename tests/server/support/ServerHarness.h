#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "server/app/ServerApp.h"
#include "tests/server/http/RawHttpClient.h"
#include "tests/server/support/TestStores.h"

namespace tolka::server::test {

// A whole tolka-server on a free loopback port, on a fresh store of the given kind, with the
// built-in settings or those of a settings file's JSON.
class ServerHarness {
  public:
    explicit ServerHarness(const std::string& kind,
                           const nlohmann::json& settings = nlohmann::json::object());
    ~ServerHarness();

    uint16_t port() const { return app_->port(); }
    Store& store() { return app_->store(); }
    TestStore& testStore() { return *database_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    std::string log() const {
        app_->flushLog();
        return log_.str();
    }

    // A form POST of the envelope as the field myObject; the reply parsed.
    nlohmann::json post(const std::string& path, const nlohmann::json& envelope,
                        RawHttpClient* client = nullptr);
    RawResponse send(const std::string& rawRequest, RawHttpClient* client = nullptr);

    static std::string formEncode(const std::string& text);
    static std::string multipart(const std::string& boundary,
                                 const std::vector<std::pair<std::string, std::string>>& fields,
                                 const std::string& fileField, const std::string& fileBytes);

  private:
    std::unique_ptr<TestStore> database_;
    std::filesystem::path dataDir_;
    std::ostringstream log_;
    std::unique_ptr<ServerApp> app_;
};

// A baseline JPEG of the given size, grey.
std::string makeJpeg(int width, int height);

}  // namespace tolka::server::test
