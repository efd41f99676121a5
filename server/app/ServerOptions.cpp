/*
 * Turns the command line into a ServerOptions value and derives the paths that were left empty.
 * parse() walks the arguments once, letting each option take the argument after it, and gathers
 * the other words in rest. The database and web folder defaults are worked out on request, so they
 * follow the final dataDir whatever the order of the options.
 */
#include "server/app/ServerOptions.h"

#include <stdexcept>

namespace tolka::server {

const char* ServerOptions::usage() {
    return "usage: tolka-server [--listen HOST:PORT] [--db sqlite:PATH | --db postgresql://...]\n"
           "                    [--data DIR] [--web DIR] [--client DIR] [--config FILE]\n"
           "                    [--clock-offset SECONDS]\n"
           "       tolka-server admin [same options] COMMAND ...   (tolka-server admin help)\n";
}

ServerOptions ServerOptions::parse(const std::vector<std::string>& args) {
    ServerOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i onto the value, so the loop does not read it as an option; call it once per
        // option.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
            return args[++i];
        };
        bool known = arg == "--listen" || arg == "--db" || arg == "--data" || arg == "--web" ||
                     arg == "--client" || arg == "--config" || arg == "--clock-offset";
        if (!known) {
            // Unknown options are refused only before the first plain word. After it they go to
            // rest for the command, while known options are still taken: "admin --db X ban
            // --force" leaves "admin ban --force".
            if (arg.rfind("--", 0) == 0 && options.rest.empty())
                throw std::invalid_argument("unknown option " + arg);
            options.rest.push_back(arg);
        } else if (arg == "--listen") {
            const std::string& listen = value();
            auto colon = listen.rfind(':');
            if (colon == std::string::npos || colon == 0)
                throw std::invalid_argument("--listen wants HOST:PORT");
            options.host = listen.substr(0, colon);
            std::string port = listen.substr(colon + 1);
            // Length and digits are checked first, so stoi() can neither throw nor overflow; 65535
            // passes and 65536 fails.
            if (port.empty() || port.size() > 5 ||
                port.find_first_not_of("0123456789") != std::string::npos ||
                std::stoi(port) > 65535)
                throw std::invalid_argument("--listen: bad port \"" + port + "\"");
            options.port = static_cast<uint16_t>(std::stoi(port));
        } else if (arg == "--db") {
            options.db = value();
        } else if (arg == "--data") {
            options.dataDir = value();
        } else if (arg == "--web") {
            options.webDir = value();
        } else if (arg == "--clock-offset") {
            const std::string& seconds = value();
            // stoll() stops at the first character that is no digit: "90s" gives used 2 for size 3
            // and is refused. Text without a number and overflow end in the same message.
            std::size_t used = 0;
            try {
                options.clockOffset = std::stoll(seconds, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used == 0 || used != seconds.size())
                throw std::invalid_argument("--clock-offset wants whole seconds");
        } else if (arg == "--client") {
            options.clientDir = value();
        } else {
            // Only --config is left here. A new name in the known list needs its own branch above,
            // or its value lands in configFile.
            options.configFile = value();
        }
    }
    return options;
}

std::string ServerOptions::database() const {
    return db.empty() ? "sqlite:" + (dataDir / "tolka.db").string() : db;
}

std::filesystem::path ServerOptions::webFolder() const {
    return webDir.empty() ? dataDir / "web" : webDir;
}

}  // namespace tolka::server
