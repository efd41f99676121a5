#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tolka::server {

// The command line: where to listen, which database, where files live, which settings file.
struct ServerOptions {
    std::string host = "127.0.0.1";
    uint16_t port = 8080;
    std::string db;  // "" for sqlite:DATA/tolka.db
    std::filesystem::path dataDir = "var";
    std::filesystem::path webDir;      // "" for DATA/web
    std::filesystem::path clientDir;   // the browser build served under /play/; "" for none
    std::filesystem::path configFile;  // "" for the built-in settings
    std::vector<std::string> rest;     // arguments after the options (the admin command)
    int64_t clockOffset = 0;           // seconds the game clock runs ahead (tests of later days)

    // Throws std::invalid_argument with a message for the user.
    static ServerOptions parse(const std::vector<std::string>& args);
    std::string database() const;
    std::filesystem::path webFolder() const;
    static const char* usage();
};

}  // namespace tolka::server
