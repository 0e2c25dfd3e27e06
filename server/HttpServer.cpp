#include "server/HttpServer.h"

#include "engine/base/PercentCode.h"
#include "server/RequestFiber.h"

#include <sys/resource.h>

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace hx::server {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using ErrorCode = beast::error_code;

// Bytes asked of the socket for the first read of a request.
constexpr std::size_t kFirstRead = 4096;
// File descriptors kept free for the database, its log, the server log and the rest.
constexpr rlim_t kReservedFiles = 128;
// A buffer kept by an idle connection above this is given back.
constexpr std::size_t kIdleBufferBytes = 16 * 1024;
// How long a loop with suspended handlers polls with nothing to do before it sleeps.
constexpr std::chrono::microseconds kPollWithoutWork{200};
// Handlers suspended on this thread's loop.
thread_local int tSuspendedHere = 0;
// The longest client address a proxy may name (an IPv6 text is at most 45 characters).
constexpr std::size_t kMaxAddressBytes = 64;
// The pause before accepting again when the process has no descriptor left.
constexpr std::chrono::milliseconds kAcceptRetry{50};

std::string_view View(beast::string_view text) {
    return {text.data(), text.size()};
}

// The target's path (before any '?') with its %XX escapes decoded; a malformed escape stays.
std::string DecodePath(std::string_view target) {
    return engine::PercentCode::Decode(target.substr(0, target.find('?')));
}

// Whether the read failed on a malformed request (answered 400) rather than on a connection
// that closed, was reset or ran out of time (just dropped).
bool Malformed(ErrorCode ec) {
    return ec.category() == http::make_error_code(http::error::bad_method).category() &&
           ec != http::error::end_of_stream && ec != http::error::partial_message;
}

std::string Refusal(int status) {
    return "{\"code\":" + std::to_string(status) + ",\"msg\":\"refused\"}";
}

}  // namespace

struct HttpServer::Impl {
    Impl(HttpLimits iLimits, Handler iHandler) : limits(iLimits), handler(std::move(iHandler)) {}

    bool IsProxy(const std::string& address) const {
        return std::find(limits.proxies.begin(), limits.proxies.end(), address) !=
               limits.proxies.end();
    }
    // Counts a new connection from the address; false when a limit refuses it. A proxy's
    // connections count only in all.
    bool Admit(const std::string& address, bool proxy) {
        if (open.fetch_add(1) >= maxConnections) {
            --open;
            return false;
        }
        if (proxy) {
            return true;
        }
        std::lock_guard lock(addressMutex);
        int& count = perAddress[address];
        if (count >= limits.maxConnectionsPerAddress) {
            if (count == 0) {
                perAddress.erase(address);
            }
            --open;
            return false;
        }
        ++count;
        return true;
    }
    void Leave(const std::string& address, bool proxy) {
        if (!proxy) {
            std::lock_guard lock(addressMutex);
            auto found = perAddress.find(address);
            if (found != perAddress.end() && --found->second <= 0) {
                perAddress.erase(found);
            }
        }
        --open;
    }
    void Accept();
    template <bool Tls>
    void Serve(tcp::socket socket, asio::io_context& loop);

    HttpLimits limits;
    Handler handler;
    std::vector<std::unique_ptr<asio::io_context>> loops;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
    std::vector<std::thread> threads;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::unique_ptr<asio::steady_timer> acceptRetry;
    std::unique_ptr<asio::ssl::context> tls;
    std::size_t nextLoop = 0;
    std::atomic<int> open{0};
    int maxConnections = 0;
    std::mutex addressMutex;
    std::unordered_map<std::string, int> perAddress;
    // Handlers begun and not ended (running, or suspended until another thread wakes them).
    // None begins once the server stops, so Stop can wait for the last to end.
    bool BeginHandler() {
        ++handlers;
        if (stopping.load()) {
            EndHandler();
            return false;
        }
        return true;
    }
    void EndHandler() {
        if (--handlers == 0 && stopping.load()) {
            std::lock_guard lock(handlerMutex);
            handlersDone.notify_all();
        }
    }
    std::atomic<int> handlers{0};
    std::atomic<bool> stopping{false};
    std::mutex handlerMutex;
    std::condition_variable handlersDone;
};

namespace {

// One connection: reads a request within its deadlines and limits, answers it on the thread of
// its event loop, and waits for the next one while kept alive.
template <bool Tls>
class Session : public std::enable_shared_from_this<Session<Tls>> {
  public:
    using Stream = std::conditional_t<Tls, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;

    Session(HttpServer::Impl& server, tcp::socket&& socket, std::string address, bool proxy)
        : server_(server),
          limits_(server.limits),
          stream_(MakeStream(server, std::move(socket))),
          buffer_(server.limits.maxHeaderBytes + 128 * 1024),
          address_(std::move(address)),
          proxy_(proxy) {}
    ~Session() { server_.Leave(address_, proxy_); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Start() {
        if constexpr (Tls) {
            Tcp().expires_after(limits_.headerTimeout);
            stream_.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](ErrorCode ec) {
                                        if (!ec) {
                                            self->WaitRequest();
                                        }
                                    });
        } else {
            WaitRequest();
        }
    }

  private:
    static Stream MakeStream(HttpServer::Impl& server, tcp::socket&& socket) {
        if constexpr (Tls) {
            return Stream(std::move(socket), *server.tls);
        } else {
            (void)server;
            return Stream(std::move(socket));
        }
    }
    beast::tcp_stream& Tcp() { return beast::get_lowest_layer(stream_); }

    // A kept-alive connection waits idleTimeout for the first byte of its next request.
    void WaitRequest() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(limits_.maxHeaderBytes));
        parser_->body_limit(limits_.maxBodyBytes);
        if (buffer_.size() > 0) {
            ReadHeader();  // the next request came with the last one's bytes
            return;
        }
        if (buffer_.capacity() > kIdleBufferBytes) {
            buffer_.shrink_to_fit();
        }
        Tcp().expires_after(limits_.idleTimeout);
        stream_.async_read_some(buffer_.prepare(kFirstRead),
                                [self = this->shared_from_this()](ErrorCode ec, std::size_t n) {
                                    if (ec) {
                                        return;  // closed, or idle too long
                                    }
                                    self->buffer_.commit(n);
                                    self->ReadHeader();
                                });
    }

    void ReadHeader() {
        Tcp().expires_after(limits_.headerTimeout);
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = this->shared_from_this()](ErrorCode ec, std::size_t) { self->OnHeader(ec); });
    }

    void OnHeader(ErrorCode ec) {
        if (ec == http::error::header_limit) {
            Refuse(431);
            return;
        }
        if (ec) {
            if (Malformed(ec)) {
                Refuse(400);
            }
            return;
        }
        const auto length = parser_->content_length();
        if (length && *length > limits_.maxBodyBytes) {
            Refuse(413);
            return;
        }
        const auto& header = parser_->get();
        if (beast::iequals(header[http::field::expect], "100-continue")) {
            continue_.emplace(http::status::continue_, header.version());
            Tcp().expires_after(limits_.writeTimeout);
            http::async_write(stream_, *continue_,
                              [self = this->shared_from_this()](ErrorCode ec, std::size_t) {
                                  if (!ec) {
                                      self->ReadBody();
                                  }
                              });
            return;
        }
        ReadBody();
    }

    void ReadBody() {
        if (parser_->is_done()) {
            Handle();
            return;
        }
        Tcp().expires_after(limits_.bodyTimeout);
        http::async_read(stream_, buffer_, *parser_,
                         [self = this->shared_from_this()](ErrorCode ec, std::size_t) {
                             if (ec == http::error::body_limit) {
                                 self->Refuse(413);
                             } else if (!ec) {
                                 self->Handle();
                             } else if (Malformed(ec)) {
                                 self->Refuse(400);
                             }
                         });
    }

    void Handle() {
        auto& message = parser_->get();
        request_ = HttpRequest();
        request_.method = View(message.method_string());
        request_.path = DecodePath(View(message.target()));
        request_.body = std::move(message.body());
        request_.installKey = std::string(View(message["X-Install-Key"]));
        request_.authorization = std::string(View(message[http::field::authorization]));
        request_.remoteAddress = address_;
        if (proxy_) {
            const std::string_view client = View(message["X-Real-IP"]);
            if (!client.empty() && client.size() <= kMaxAddressBytes) {
                request_.remoteAddress = std::string(client);
            }
        }
        if (!server_.BeginHandler()) {
            Refuse(503);  // the server is stopping
            return;
        }
        // The handler runs on a stack of its own: one that waits (a write for its commit)
        // suspends there, and the loop serves its other connections meanwhile. Waking posts
        // the rest of the handler to this connection's loop; the wake holds the connection.
        fiber_ = std::make_unique<RequestFiber>(
            [this] {
                try {
                    answer_ = server_.handler(request_);
                } catch (...) {
                    answer_ = {500, Refusal(500), "application/json"};  // never ends the loop
                }
            },
            [self = this->shared_from_this(), loop = stream_.get_executor()] {
                // Nothing of this wake is used after the post: the handler may go on and end
                // at once, and its fiber and this wake with it.
                asio::post(loop, [self] { self->Continue(); });
            });
        Continue();
    }

    // Runs the handler until it ends or suspends; answers once it has ended.
    void Continue() {
        const bool resumed = fiber_->Started();
        if (fiber_->Resume()) {
            tSuspendedHere -= resumed ? 1 : 0;
            server_.EndHandler();
            Handled();
        } else if (!resumed) {
            ++tSuspendedHere;
        }
    }

    void Handled() {
        fiber_.reset();  // the wake it held goes with it
        auto& message = parser_->get();
        const bool keepAlive = message.keep_alive() && ++served_ < limits_.maxRequestsPerConnection;
        HttpAnswer answer = std::move(answer_);
        answer_ = HttpAnswer();
        Answer(answer.status, std::move(answer.body), answer.contentType, message.version(),
               keepAlive);
    }

    // Answers a request that is not read to its end, and closes.
    void Refuse(int status) {
        const unsigned version =
            parser_ && parser_->is_header_done() ? parser_->get().version() : 11;
        Answer(status, Refusal(status), "application/json", version, false);
    }

    void Answer(int status, std::string body, std::string_view type, unsigned version,
                bool keepAlive) {
        response_.emplace(static_cast<http::status>(status), version);
        response_->set(http::field::content_type, beast::string_view(type.data(), type.size()));
        response_->body() = std::move(body);
        response_->keep_alive(keepAlive);
        response_->prepare_payload();
        Tcp().expires_after(limits_.writeTimeout);
        http::async_write(stream_, *response_,
                          [self = this->shared_from_this(), keepAlive](ErrorCode ec, std::size_t) {
                              self->response_.reset();
                              if (ec) {
                                  return;
                              }
                              if (keepAlive) {
                                  self->WaitRequest();
                              } else {
                                  self->Close();
                              }
                          });
    }

    void Close() {
        if constexpr (Tls) {
            Tcp().expires_after(limits_.writeTimeout);
            stream_.async_shutdown([self = this->shared_from_this()](ErrorCode) {});
        } else {
            ErrorCode ignored;
            Tcp().socket().shutdown(tcp::socket::shutdown_send, ignored);
        }
    }

    HttpServer::Impl& server_;
    const HttpLimits& limits_;
    Stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<http::response<http::empty_body>> continue_;
    std::optional<http::response<http::string_body>> response_;
    std::string address_;
    bool proxy_ = false;
    int served_ = 0;
    HttpRequest request_;
    HttpAnswer answer_;
    std::unique_ptr<RequestFiber> fiber_;
};

}  // namespace

template <bool Tls>
void HttpServer::Impl::Serve(tcp::socket socket, asio::io_context& loop) {
    ErrorCode ec;
    const tcp::endpoint peer = socket.remote_endpoint(ec);
    if (ec) {
        return;
    }
    std::string address = peer.address().to_string();
    const bool proxy = IsProxy(address);
    if (!Admit(address, proxy)) {
        socket.close(ec);
        return;
    }
    socket.set_option(tcp::no_delay(true), ec);
    auto session =
        std::make_shared<Session<Tls>>(*this, std::move(socket), std::move(address), proxy);
    // Every operation of the connection runs on its own loop's thread.
    asio::post(loop, [session] { session->Start(); });
}

void HttpServer::Impl::Accept() {
    asio::io_context& loop = *loops[nextLoop++ % loops.size()];
    acceptor->async_accept(loop, [this, &loop](ErrorCode ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || !acceptor->is_open()) {
            return;
        }
        if (ec == asio::error::no_descriptors || ec == asio::error::no_buffer_space ||
            ec.value() == ENFILE || ec.value() == ENOMEM) {
            // No descriptor left for now: the waiting connections stay queued until some close.
            acceptRetry->expires_after(kAcceptRetry);
            acceptRetry->async_wait([this](ErrorCode waited) {
                if (!waited) {
                    Accept();
                }
            });
            return;
        }
        if (!ec) {
            if (tls) {
                Serve<true>(std::move(socket), loop);
            } else {
                Serve<false>(std::move(socket), loop);
            }
        }
        Accept();
    });
}

HttpServer::HttpServer(HttpLimits limits, Handler handler)
    : impl_(std::make_unique<Impl>(limits, std::move(handler))) {}

HttpServer::~HttpServer() {
    Stop();
}

namespace {

// Runs the loop until it stops. While handlers of the loop are suspended (their wakes come
// within microseconds: a commit), the loop polls instead of sleeping, so a wake finds it awake
// and costs no system call; it sleeps again after kPollWithoutWork with nothing to do.
void RunLoop(asio::io_context& loop) {
    while (!loop.stopped()) {
        auto until = std::chrono::steady_clock::now() + kPollWithoutWork;
        while (tSuspendedHere > 0 && !loop.stopped()) {
            if (loop.poll() > 0) {
                until = std::chrono::steady_clock::now() + kPollWithoutWork;
            } else if (std::chrono::steady_clock::now() >= until) {
                break;
            } else {
                std::this_thread::yield();
            }
        }
        loop.run_one();
    }
}

}  // namespace

bool HttpServer::Start(const std::string& address, int port, int threads,
                       const std::filesystem::path& certificate,
                       const std::filesystem::path& privateKey, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
        impl_->acceptor.reset();
        impl_->tls.reset();
        impl_->loops.clear();
        return false;
    };
    Impl& impl = *impl_;
    impl.stopping = false;
    if (!certificate.empty()) {
        try {
            impl.tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
            impl.tls->set_options(asio::ssl::context::default_workarounds |
                                  asio::ssl::context::no_sslv2 | asio::ssl::context::no_sslv3 |
                                  asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
            impl.tls->use_certificate_chain_file(certificate.string());
            impl.tls->use_private_key_file(privateKey.string(), asio::ssl::context::pem);
        } catch (const std::exception&) {
            return fail("cannot use the certificate " + certificate.string() + " with the key " +
                        privateKey.string());
        }
    }
    if (impl.limits.maxConnections > 0) {
        impl.maxConnections = impl.limits.maxConnections;
    } else {
        rlimit files{};
        rlim_t limit = 1024;
        if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
            limit = files.rlim_cur;
        }
        impl.maxConnections = static_cast<int>(std::max<rlim_t>(
            16, std::min<rlim_t>(limit, 1 << 20) - std::min(limit, kReservedFiles)));
    }
    for (int i = 0; i < threads; ++i) {
        impl.loops.push_back(std::make_unique<asio::io_context>(1));
    }
    std::string host = address;
    if (host == "localhost") {
        host = "127.0.0.1";
    } else if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    ErrorCode ec;
    const asio::ip::address ip = asio::ip::make_address(host, ec);
    if (ec) {
        return fail("cannot listen on " + address + ":" + std::to_string(port));
    }
    impl.acceptor = std::make_unique<tcp::acceptor>(*impl.loops.front());
    const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
    impl.acceptor->open(endpoint.protocol(), ec);
    if (!ec) {
        impl.acceptor->set_option(tcp::acceptor::reuse_address(true), ec);
        impl.acceptor->bind(endpoint, ec);
    }
    if (!ec) {
        impl.acceptor->listen(asio::socket_base::max_listen_connections, ec);
    }
    if (ec) {
        return fail("cannot listen on " + address + ":" + std::to_string(port));
    }
    port_ = impl.acceptor->local_endpoint().port();
    impl.acceptRetry = std::make_unique<asio::steady_timer>(*impl.loops.front());
    impl.Accept();
    for (auto& loop : impl.loops) {
        impl.guards.push_back(asio::make_work_guard(*loop));
    }
    for (auto& loop : impl.loops) {
        impl.threads.emplace_back([&loop = *loop] {
            for (;;) {
                try {
                    RunLoop(loop);
                    return;
                } catch (...) {
                    // A failing handler never takes the loop down with it.
                }
            }
        });
    }
    return true;
}

void HttpServer::Stop() {
    Impl& impl = *impl_;
    if (impl.loops.empty()) {
        return;
    }
    // No handler begins any more; the loops stop once those begun have ended, the suspended
    // ones too (a write's commit always ends). Connections close with their loops.
    impl.stopping = true;
    {
        std::unique_lock lock(impl.handlerMutex);
        impl.handlersDone.wait(lock, [&impl] { return impl.handlers.load() == 0; });
    }
    for (auto& loop : impl.loops) {
        loop->stop();
    }
    for (std::thread& thread : impl.threads) {
        thread.join();
    }
    impl.threads.clear();
    impl.guards.clear();
    impl.acceptRetry.reset();
    impl.acceptor.reset();
    impl.loops.clear();
    impl.tls.reset();
}

int HttpServer::OpenConnections() const {
    return impl_->open.load();
}

int HttpServer::MaxConnections() const {
    return impl_->maxConnections;
}

}  // namespace hx::server
