/*
 * Assembles the server from its options and runs it until a stop signal. The constructor reads the
 * settings, opens and probes the store, then builds the dispatcher and route objects and registers
 * them on one HTTP server; serving begins with start(). Later parts are handed references to
 * earlier ones, so the order of building matters.
 */
#include "server/app/ServerApp.h"

#include <csignal>
#include <ctime>
#include <iostream>

#include "server/actions/ActionReply.h"
#include "server/web/WebContent.h"

namespace tolka::server {
namespace {

// The board's notices: the running "notice" events, newest first.
std::vector<WebNotice> boardNotices(Store& store, const GameRules& rules) {
    std::vector<WebNotice> notices;
    int64_t now = std::time(nullptr);
    // Inserting at the front reverses the order of adding, so database events stand above those
    // from the settings. The title is the first line of the Korean text and the full text follows
    // it: "A\nB" gives the title "A", and a text without a line break is its own title.
    auto add = [&](int64_t sdate, const std::string& ko, const std::string& en) {
        LocalDate date = localDate(rules.calendar().zone(), sdate);
        char day[16];
        std::snprintf(day, sizeof day, "%04d-%02d-%02d", date.year, date.month, date.day);
        std::string title = ko.substr(0, ko.find('\n'));
        notices.insert(notices.begin(), {day, title, en.empty() ? ko : ko + "\n\n" + en});
    };
    for (const auto& e : rules.settings().events)
        if (e.type == "notice" && e.sdate <= now && now <= e.edate)
            add(e.sdate, e.descKo, e.descEn);
    // A failing store costs only its own notices: those from the settings are already in the list
    // and are still returned.
    try {
        store.read([&](StoreTx& tx) {
            for (const auto& e : tx.events(now))
                if (e.type == "notice") add(e.sdate, e.descKo, e.descEn);
        });
    } catch (const std::exception& error) {
        std::cerr << "tolka-server: board notices unavailable: " << error.what() << "\n";
    }
    return notices;
}

}  // namespace

// An empty publicBase falls back to the host and port of the options. Being static, this can run
// in the constructor's initializer list, before the store and routes exist.
Settings ServerApp::loadSettings(const ServerOptions& options) {
    Settings settings =
        options.configFile.empty() ? Settings() : Settings::fromFile(options.configFile);
    if (settings.publicBase.empty())
        settings.publicBase = "http://" + options.host + ":" + std::to_string(options.port);
    return settings;
}

ServerApp::ServerApp(const ServerOptions& options, std::ostream& log)
    : options_(options), rules_(std::make_unique<GameRules>(loadSettings(options))), log_(log) {
    // The default SQLite file lies in the data folder, so the folder must exist before openStore()
    // runs.
    std::filesystem::create_directories(options.dataDir);
    std::filesystem::create_directories(options.webFolder());
    store_ =
        openStore(options.database(), rules_->settings().dbPoolSize, rules_->settings().dbWriters);
    // A server that cannot write would pass for ready and then refuse every player's save.
    if (StoreHealth health = store_->health(); !health.ok)
        throw StoreError("the database cannot be written: " + health.problem);
    dispatcher_ = std::make_unique<ActionDispatcher>(*store_, *rules_);
    const auto& settings = rules_->settings();
    pictures_ = std::make_unique<ProfilePictures>(options.dataDir, settings.maxUploadBytes,
                                                  settings.maxPictureSide);
    // The offset is copied into the callback, which reads the time afresh on each call: with an
    // offset of 86400 the game routes see tomorrow.
    gameRoutes_ =
        std::make_unique<GameRoutes>(*dispatcher_, *store_, log_, [offset = options.clockOffset] {
            return static_cast<int64_t>(std::time(nullptr)) + offset;
        });
    pictureRoutes_ = std::make_unique<PictureRoutes>(*store_, *pictures_, *rules_, log_);
    promotionRoutes_ = std::make_unique<PromotionRoutes>(*store_, log_, settings);
    offerwallRoutes_ = std::make_unique<OfferwallRoutes>(*store_, log_, settings.offerwall);

    HttpServer::Options http;
    http.host = options.host;
    http.port = options.port;
    http.threads = settings.httpThreads;
    http.handlerThreads = settings.handlerThreads;
    http.maxBodyBytes = settings.maxBodyBytes;
    const LimitSettings& limits = settings.limits;
    http.connectionLimit = limits.connectionLimit;
    http.idleTimeoutSeconds = limits.idleTimeoutSeconds;
    http.connectionsPerAddress = limits.connectionsPerAddress;
    http.connectionReserve = limits.connectionReserve;
    http.headerTimeoutSeconds = limits.headerTimeoutSeconds;
    http.bodyTimeoutSeconds = limits.bodyTimeoutSeconds;
    http.maxQueryParameters = limits.maxQueryParameters;
    http.trustedAddresses = limits.trustedAddresses;
    // Phones read every refusal as JSON, also those of the HTTP layer.
    http.refusal = [](int status, const std::string& why) {
        return HttpResponse::json(
            ActionDispatcher::failure(errcode::kFormat, why, std::time(nullptr)), status);
    };
    http_ = std::make_unique<HttpServer>(http);
    gameRoutes_->registerOn(*http_);
    pictureRoutes_->registerOn(*http_);
    promotionRoutes_->registerOn(*http_);
    offerwallRoutes_->registerOn(*http_);
    WebOptions web;
    web.pictureDir = options.webFolder();
    web.clientDir = options.clientDir;
    web.gameServerBase = settings.publicBase;
    // A function rather than a list, so each call gathers the events running at that moment.
    web.notices = [this] { return boardNotices(*store_, *rules_); };
    registerWebRoutes(*http_, web);
}

// Stops serving while the store and the routes still exist, since the handlers use them. After
// runUntilSignalled() this is a second stop.
ServerApp::~ServerApp() {
    stop();
}

bool ServerApp::start(std::string* error) {
    return http_->start(error);
}

void ServerApp::stop() {
    if (http_) http_->stop();
}

// Returns 1 when listening fails and 0 after a signal. The constructor already starts the log's
// writer thread, so the signals must be blocked before the ServerApp is built, not just before
// this call.
int ServerApp::runUntilSignalled() {
    // main() blocked these before any thread started, so only this wait receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    std::string error;
    if (!start(&error)) {
        std::cerr << "tolka-server: cannot listen on " << options_.host << ":" << options_.port
                  << ": " << error << "\n";
        return 1;
    }
    // For PostgreSQL only the kind is printed, because a connection URL can hold a password.
    std::string where =
        store_->kind() == "sqlite" ? options_.database() : std::string("postgresql");
    std::cerr << "tolka-server: ready on http://" << options_.host << ":" << port() << " with "
              << where << ", files in " << options_.dataDir.string() << std::endl;
    int received = 0;
    // A blocked signal that came during start-up stays pending, so this returns at once for it.
    sigwait(&signals, &received);
    std::cerr << "tolka-server: stopping\n";
    stop();
    return 0;
}

}  // namespace tolka::server
