/*
 * Starts the program. It parses the arguments, hands "admin" to AdminCommand and otherwise runs
 * ServerApp until a stop signal. Bad arguments end with exit code 2 and an exception from the
 * server with 1, each with a message on stderr.
 */
#include <csignal>
#include <iostream>

#include "server/app/AdminCommand.h"
#include "server/app/ServerApp.h"

using namespace tolka::server;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << ServerOptions::usage();
        return 0;
    }
    ServerOptions options;
    try {
        options = ServerOptions::parse(args);
    } catch (const std::invalid_argument& error) {
        std::cerr << "tolka-server: " << error.what() << "\n" << ServerOptions::usage();
        return 2;
    }
    if (!options.rest.empty() && options.rest[0] == "admin")
        return AdminCommand::run(options, std::cout, std::cerr);
    if (!options.rest.empty()) {
        std::cerr << "tolka-server: unexpected argument " << options.rest[0] << "\n"
                  << ServerOptions::usage();
        return 2;
    }
    // Before any thread starts, so that only the main thread receives the stop signals.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Threads inherit the mask of the thread that creates them, which is why this comes before
    // ServerApp.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a closed connection then fails with an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        ServerApp app(options, std::cout);
        return app.runUntilSignalled();
    } catch (const std::exception& error) {
        std::cerr << "tolka-server: " << error.what() << "\n";
        return 1;
    }
}
