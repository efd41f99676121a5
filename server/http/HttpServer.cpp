#include "server/http/HttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <sched.h>
#include <sys/resource.h>
#include <strings.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string_view>
#include <thread>

#include "server/http/ConnectionGuard.h"
#include "server/util/ThreadPool.h"
#include "server/http/HttpRouter.h"
#include "server/http/RequestBody.h"

namespace tolka::server {
namespace {

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// "Multipart/Form-Data; boundary=x" -> "multipart/form-data"
std::string mediaType(const std::string& header) {
    std::string type = header.substr(0, header.find(';'));
    const auto first = type.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    type = type.substr(first, type.find_last_not_of(" \t") - first + 1);
    return lowerCase(type);
}

std::string clientAddress(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (info == nullptr || info->client_addr == nullptr) return {};
    char text[INET6_ADDRSTRLEN] = {};
    const sockaddr* address = info->client_addr;
    if (address->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text,
                  sizeof text);
    } else if (address->sa_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text,
                  sizeof text);
    }
    return text;
}

MHD_Result collectValue(void* target, MHD_ValueKind, const char* key, const char* value) {
    auto& values = *static_cast<std::map<std::string, std::string>*>(target);
    values[key != nullptr ? key : ""] = value != nullptr ? value : "";
    return MHD_YES;
}

MHD_Result collectHeader(void* target, MHD_ValueKind, const char* key, const char* value) {
    auto& values = *static_cast<std::map<std::string, std::string>*>(target);
    values[lowerCase(key != nullptr ? key : "")] = value != nullptr ? value : "";
    return MHD_YES;
}

MHD_Result collectLength(void* target, MHD_ValueKind, const char* key, const char* value) {
    if (key != nullptr && strcasecmp(key, "content-length") == 0)
        static_cast<std::vector<std::string>*>(target)->push_back(value != nullptr ? value : "");
    return MHD_YES;
}

// Two lengths that disagree, or a length beside chunked framing, would let a proxy in front
// read another body than this server does (request smuggling).
bool ambiguousFraming(MHD_Connection* connection, const HttpRequest& request) {
    if (request.headers.count("content-length") == 0) return false;
    std::vector<std::string> lengths;
    MHD_get_connection_values(connection, MHD_HEADER_KIND, collectLength, &lengths);
    for (const auto& length : lengths)
        if (length != lengths.front()) return true;
    return !lengths.empty() && request.headers.count("transfer-encoding") != 0;
}

std::optional<std::size_t> declaredLength(const HttpRequest& request) {
    auto it = request.headers.find("content-length");
    if (it == request.headers.end()) return std::nullopt;
    try {
        return static_cast<std::size_t>(std::stoull(it->second));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::size_t queryParameters(const char* uri) {
    const char* query = std::strchr(uri, '?');
    if (query == nullptr || query[1] == '\0') return 0;
    return 1 + static_cast<std::size_t>(std::count(query, query + std::strlen(query), '&'));
}

// Connections need descriptors beside the database's, the files' and the event loop's own.
constexpr unsigned kSpareDescriptors = 128;

// The soft descriptor limit raised to the hard one; how many connections then fit.
unsigned connectionsThatFit(unsigned wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return wanted;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted + kSpareDescriptors)
        return wanted;
    unsigned fit = limit.rlim_cur > 2 * kSpareDescriptors
                       ? static_cast<unsigned>(limit.rlim_cur - kSpareDescriptors)
                       : static_cast<unsigned>(limit.rlim_cur / 2);
    std::cerr << "tolka-server: the descriptor limit is " << limit.rlim_cur << ", so at most "
              << fit << " connections instead of " << wanted << "\n";
    return std::max(1u, fit);
}

// The cores this process may run on, which taskset and container limits can make fewer than
// the machine's.
unsigned usableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

constexpr auto kStopGrace = std::chrono::seconds(2);

// What the library keeps per connection for one request: its read buffer (half of it at
// first), headers and the reply's head. The library clears all of it before every request on
// a connection, so more costs time on each; a request's head must fit in it.
constexpr std::size_t kConnectionMemory = 16 * 1024;

// One open connection: its peer, known once, and its watch by the guard.
struct OpenConnection {
    std::string peer;
    ConnectionGuard::Entry* watched = nullptr;
};

OpenConnection& openConnection(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return *static_cast<OpenConnection*>(info->socket_context);
}

}  // namespace

// One request in flight on a connection: what has been read so far.
struct PendingRequest {
    bool begun = false;    // the headers are in and the request is filled
    HttpRequest request;
    std::optional<RequestBody> body;
    // The answer, and who sends it: the event thread that ran the handler when the answer came
    // before it returned, else the event thread of the resumed connection.
    enum State { Running, Answered, Sleeping };
    std::atomic<int> state{Running};
    std::optional<HttpResponse> response;
};

// The slot of a request answered on the socket before the library read it: no PendingRequest.
static char refusedRequest;

struct HttpServer::Impl {
    Options options;
    HttpRouter router;
    ClientAddress addresses{{}};
    std::unique_ptr<ConnectionGuard> guard;
    MHD_Daemon* daemon = nullptr;
    std::unique_ptr<ThreadPool> pool;
    std::atomic<bool> draining{false};  // stopping: no request goes to the pool any more
    std::atomic<int> sleeping{0};       // connections waiting for the pool
    std::atomic<int> inFlight{0};       // requests begun and not yet answered
    uint16_t boundPort = 0;

    static MHD_Result onRequest(void* self, MHD_Connection* connection, const char* url,
                                const char* method, const char*, const char* uploadData,
                                size_t* uploadSize, void** slot);
    static void onCompleted(void*, MHD_Connection*, void** slot, MHD_RequestTerminationCode);
    static void* onRequestLine(void* self, const char* uri, MHD_Connection* connection);
    static void onConnection(void* self, MHD_Connection* connection, void** context,
                             MHD_ConnectionNotificationCode code);

    void begin(PendingRequest& pending, MHD_Connection* connection, const char* url,
               const char* method);
    HttpResponse refusal(int status, const std::string& why) const;
    void refuseOnSocket(MHD_Connection* connection, const HttpResponse& response) const;
    // Runs the request's handler; its answer arrives through respond(), now or later.
    void dispatch(MHD_Connection* connection, PendingRequest* pending,
                  const HttpRouter::Match& match);
    void respond(MHD_Connection* connection, PendingRequest* pending, HttpResponse response);
    // Suspends a connection whose answer has not come yet; false when it came meanwhile.
    MHD_Result sleepUntilAnswered(MHD_Connection* connection, PendingRequest* pending);
    static MHD_Result send(MHD_Connection* connection, const HttpResponse& response);
};

void HttpServer::Impl::begin(PendingRequest& pending, MHD_Connection* connection, const char* url,
                             const char* method) {
    pending.begun = true;
    HttpRequest& request = pending.request;
    request.method = method;
    request.path = url;
    MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, collectValue, &request.query);
    MHD_get_connection_values(connection, MHD_HEADER_KIND, collectHeader, &request.headers);
    auto forwarded = request.headers.find("x-forwarded-for");
    const std::string& peer = openConnection(connection).peer;
    request.remoteAddress =
        forwarded == request.headers.end() ? peer : addresses.resolve(peer, &forwarded->second);
    if (auto it = request.headers.find("content-type"); it != request.headers.end()) {
        request.contentType = mediaType(it->second);
    }
    pending.body.emplace(connection, request, options.maxBodyBytes);
}

HttpResponse HttpServer::Impl::refusal(int status, const std::string& why) const {
    return options.refusal ? options.refusal(status, why) : HttpResponse::error(status);
}

// The library gives up on a query string of many parameters without answering (its memory per
// connection runs out), so such a request is answered and closed here, before it is parsed.
void HttpServer::Impl::refuseOnSocket(MHD_Connection* connection,
                                      const HttpResponse& response) const {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    if (info == nullptr) return;
    const char* reason = MHD_get_reason_phrase_for(static_cast<unsigned>(response.status));
    std::string bytes = "HTTP/1.1 " + std::to_string(response.status) + " " +
                        (reason != nullptr ? reason : "Error") +
                        "\r\nContent-Type: " + response.contentType +
                        "\r\nContent-Length: " + std::to_string(response.body.size()) +
                        "\r\nConnection: close\r\n\r\n" + response.body;
    // Nothing of this request has been written yet, and the reply fits the socket's buffer.
    ::send(info->connect_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    shutdown(info->connect_fd, SHUT_RDWR);
}

void* HttpServer::Impl::onRequestLine(void* self, const char* uri, MHD_Connection* connection) {
    auto* impl = static_cast<Impl*>(self);
    const unsigned most = impl->options.maxQueryParameters;
    if (most != 0 && queryParameters(uri) > most) {
        impl->refuseOnSocket(connection, impl->refusal(414, "more than " + std::to_string(most) +
                                                                " query parameters"));
        // The library may close the socket without ever calling back for this request, so
        // nothing is allocated or counted for it.
        return &refusedRequest;
    }
    ++impl->inFlight;
    return new PendingRequest;
}

void HttpServer::Impl::onConnection(void* self, MHD_Connection* connection, void** context,
                                    MHD_ConnectionNotificationCode code) {
    auto* impl = static_cast<Impl*>(self);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
        auto* open = new OpenConnection{clientAddress(connection)};
        open->watched = &impl->guard->opened(connection, open->peer);
        *context = open;
    } else {
        impl->guard->closed(connection);
        delete static_cast<OpenConnection*>(*context);
        *context = nullptr;
    }
}

void HttpServer::Impl::dispatch(MHD_Connection* connection, PendingRequest* pending,
                                const HttpRouter::Match& match) {
    const HttpRequest& request = pending->request;
    if (match.handler == nullptr) {
        HttpResponse response = HttpResponse::error(match.status);
        if (match.status == 405) response.headers.emplace_back("Allow", match.allow);
        respond(connection, pending, std::move(response));
        return;
    }
    // The request is freed once its answer is sent, so a later call must not reach it.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    try {
        (*match.handler)(request, [this, connection, pending, answered](HttpResponse response) {
            if (!answered->exchange(true)) respond(connection, pending, std::move(response));
        });
        return;
    } catch (const std::exception& failure) {
        std::cerr << "tolka-server: " << request.method << ' ' << request.path
                  << " failed: " << failure.what() << '\n';
    } catch (...) {
        std::cerr << "tolka-server: " << request.method << ' ' << request.path << " failed\n";
    }
    if (!answered->exchange(true)) respond(connection, pending, HttpResponse::error(500));
}

void HttpServer::Impl::respond(MHD_Connection* connection, PendingRequest* pending,
                               HttpResponse response) {
    pending->response = std::move(response);
    int running = PendingRequest::Running;
    if (pending->state.compare_exchange_strong(running, PendingRequest::Answered)) return;
    // The connection sleeps: MHD calls back on an event thread, which sends the answer.
    MHD_resume_connection(connection);
    sleeping.fetch_sub(1);
}

MHD_Result HttpServer::Impl::sleepUntilAnswered(MHD_Connection* connection,
                                                PendingRequest* pending) {
    if (pending->state.load() == PendingRequest::Answered) return send(connection, *pending->response);
    // Suspended before the state says so, so that an answer coming now can resume it.
    sleeping.fetch_add(1);
    MHD_suspend_connection(connection);
    int running = PendingRequest::Running;
    if (!pending->state.compare_exchange_strong(running, PendingRequest::Sleeping)) {
        MHD_resume_connection(connection);
        sleeping.fetch_sub(1);
    }
    return MHD_YES;
}

// The response is the request's own, which lives until the library is done with the request,
// so its body is sent from where it is.
MHD_Result HttpServer::Impl::send(MHD_Connection* connection, const HttpResponse& response) {
    MHD_Response* reply = MHD_create_response_from_buffer(
        response.body.size(), const_cast<char*>(response.body.data()), MHD_RESPMEM_PERSISTENT);
    if (reply == nullptr) return MHD_NO;
    MHD_add_response_header(reply, MHD_HTTP_HEADER_CONTENT_TYPE, response.contentType.c_str());
    for (const auto& [name, value] : response.headers) {
        MHD_add_response_header(reply, name.c_str(), value.c_str());
    }
    const MHD_Result queued =
        MHD_queue_response(connection, static_cast<unsigned>(response.status), reply);
    MHD_destroy_response(reply);
    return queued;
}

MHD_Result HttpServer::Impl::onRequest(void* self, MHD_Connection* connection, const char* url,
                                       const char* method, const char*, const char* uploadData,
                                       size_t* uploadSize, void** slot) {
    auto* impl = static_cast<Impl*>(self);
    if (*slot == &refusedRequest) return MHD_NO;
    auto* pending = static_cast<PendingRequest*>(*slot);
    if (!pending->begun) {
        impl->begin(*pending, connection, url, method);
        ConnectionGuard::headersIn(*openConnection(connection).watched);
        if (ambiguousFraming(connection, pending->request)) {
            pending->response = impl->refusal(400, "conflicting body lengths");
            return send(connection, *pending->response);
        }
        // A body announced too large is refused before it is read at all.
        const auto length = declaredLength(pending->request);
        if (!length || *length <= impl->options.maxBodyBytes) return MHD_YES;
        pending->request.bodyTooLarge = true;
    } else if (*uploadSize != 0) {
        pending->body->feed(uploadData, *uploadSize);
        *uploadSize = 0;
        // Only a chunked body gets here past the limit. A short overrun is read on, without
        // being kept, so that it gets its answer; a long one is not read on at all.
        const bool endless = pending->request.bodyTooLarge &&
                             pending->body->received() > 2 * impl->options.maxBodyBytes;
        return endless ? MHD_NO : MHD_YES;
    }
    ConnectionGuard::bodyIn(*openConnection(connection).watched);
    if (pending->response) return send(connection, *pending->response);
    if (!pending->body->finish()) pending->request.bodyMalformed = true;
    HttpRouter::Match match = impl->router.find(pending->request.method, pending->request.path);
    if (impl->pool && match.handler != nullptr && !match.quick) {
        // Counted before the check, so that stop() either sees this request or it runs inline.
        impl->sleeping.fetch_add(1);
        if (!impl->draining.load()) {
            // The connection sleeps until its answer is ready; MHD then calls back with it.
            MHD_suspend_connection(connection);
            pending->state = PendingRequest::Sleeping;
            impl->pool->submit([impl, connection, pending, match = std::move(match)] {
                impl->dispatch(connection, pending, match);
            });
            return MHD_YES;
        }
        impl->sleeping.fetch_sub(1);
    }
    impl->dispatch(connection, pending, match);
    return impl->sleepUntilAnswered(connection, pending);
}

void HttpServer::Impl::onCompleted(void* self, MHD_Connection* connection, void** slot,
                                   MHD_RequestTerminationCode) {
    auto* impl = static_cast<Impl*>(self);
    ConnectionGuard::answered(*openConnection(connection).watched);
    if (*slot == nullptr || *slot == &refusedRequest) return;
    delete static_cast<PendingRequest*>(*slot);
    *slot = nullptr;
    --impl->inFlight;
}

HttpServer::HttpServer(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

HttpServer::~HttpServer() {
    stop();
}

namespace {

HttpDeferredHandler answeredAtOnce(HttpHandler handler) {
    return [handler = std::move(handler)](const HttpRequest& request, HttpRespond respond) {
        respond(handler(request));
    };
}

}  // namespace

void HttpServer::route(const std::string& method, const std::string& path, HttpHandler handler) {
    impl_->router.add(method, path, answeredAtOnce(std::move(handler)));
}

void HttpServer::routeQuick(const std::string& method, const std::string& path,
                            HttpHandler handler) {
    impl_->router.add(method, path, answeredAtOnce(std::move(handler)), true);
}

void HttpServer::routePrefix(const std::string& method, const std::string& prefix,
                             HttpHandler handler) {
    impl_->router.addPrefix(method, prefix, answeredAtOnce(std::move(handler)));
}

void HttpServer::routeDeferred(const std::string& method, const std::string& path,
                               HttpDeferredHandler handler) {
    impl_->router.add(method, path, std::move(handler));
}

bool HttpServer::start(std::string* error) {
    auto fail = [error](std::string message) {
        if (error != nullptr) *error = std::move(message);
        return false;
    };
    if (impl_->daemon != nullptr) return fail("the server is already running");

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(impl_->options.port);
    if (int code = getaddrinfo(impl_->options.host.c_str(), port.c_str(), &hints, &found);
        code != 0) {
        return fail("cannot resolve " + impl_->options.host + ": " + gai_strerror(code));
    }
    sockaddr_storage address{};
    std::memcpy(&address, found->ai_addr, found->ai_addrlen);
    const bool ipv6 = found->ai_family == AF_INET6;
    freeaddrinfo(found);

    const Options& o = impl_->options;
    const unsigned threads = o.threads != 0 ? o.threads : usableCores();
    const unsigned connectionLimit = connectionsThatFit(o.connectionLimit);
    impl_->addresses = ClientAddress(o.trustedAddresses);
    impl_->guard = std::make_unique<ConnectionGuard>(ConnectionGuard::Limits{
        connectionLimit, o.connectionsPerAddress,
        std::min(o.connectionReserve, connectionLimit / 2), o.idleTimeoutSeconds,
        o.headerTimeoutSeconds, o.bodyTimeoutSeconds, o.trustedAddresses});
    // The inter-thread channel wakes the workers for resumed connections and for the stop.
    // Deferred answers suspend their connections.
    unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_TURBO | MHD_USE_ITC |
                     MHD_ALLOW_SUSPEND_RESUME;
    if (o.handlerThreads > 0) {
        impl_->pool = std::make_unique<ThreadPool>(o.handlerThreads);
    }
    if (ipv6) flags |= MHD_USE_IPv6;
    // clang-format off
    impl_->daemon = MHD_start_daemon(
        flags, 0, nullptr, nullptr, &Impl::onRequest, impl_.get(),
        MHD_OPTION_SOCK_ADDR, reinterpret_cast<const sockaddr*>(&address),
        MHD_OPTION_THREAD_POOL_SIZE, threads,
        MHD_OPTION_CONNECTION_LIMIT, connectionLimit,
        MHD_OPTION_CONNECTION_TIMEOUT, o.idleTimeoutSeconds,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory,
        MHD_OPTION_LISTEN_BACKLOG_SIZE, 1024u,
        MHD_OPTION_NOTIFY_COMPLETED, &Impl::onCompleted, impl_.get(),
        MHD_OPTION_NOTIFY_CONNECTION, &Impl::onConnection, impl_.get(),
        MHD_OPTION_URI_LOG_CALLBACK, &Impl::onRequestLine, impl_.get(),
        MHD_OPTION_END);
    // clang-format on
    if (impl_->daemon == nullptr) {
        impl_->pool.reset();
        impl_->guard.reset();
        return fail("cannot listen on " + o.host + ":" + port + " (address in use or no right)");
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(impl_->daemon, MHD_DAEMON_INFO_BIND_PORT);
    impl_->boundPort = info != nullptr ? info->port : o.port;
    return true;
}

void HttpServer::stop() {
    if (impl_->daemon == nullptr) return;
    // Requests already read are answered (for a short while at most, since keep-alive clients
    // may go on sending). No request goes to the pool any more, and every sleeping connection is
    // awake before the daemon stops. The listening socket stays in place until then: quiescing
    // an epoll thread pool races with its workers in libmicrohttpd and can abort the process.
    impl_->draining = true;
    const auto giveUp = std::chrono::steady_clock::now() + kStopGrace;
    while ((impl_->inFlight.load() > 0 && std::chrono::steady_clock::now() < giveUp) ||
           impl_->sleeping.load() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (impl_->pool) impl_->pool->stop();
    MHD_stop_daemon(impl_->daemon);
    impl_->daemon = nullptr;
    impl_->pool.reset();
    impl_->guard.reset();
    impl_->draining = false;
}

uint16_t HttpServer::port() const {
    return impl_->boundPort;
}

}  // namespace tolka::server
