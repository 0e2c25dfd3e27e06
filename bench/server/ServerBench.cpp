// Load on the game server over loopback: 1, 8 and 64 kept-alive clients, each sending its
// next request when the last reply is in, on "rank/global" (a page of the ranking) and
// "user/setInfo" (one write transaction each). Reported per run: requests per second and the
// 50th and 99th percentile of the reply time in milliseconds.
//
// "rank/eventComplex" runs on a timed event with 10,000 participants (each request reads the
// top 100, the caller's position and a friends ranking of 20 platform uids). Each run is
// followed by the same load on a static file of the reply's size and type served by nginx,
// which the bench starts itself (its own temporary configuration on a free loopback port,
// stopped with the program) when an nginx program is installed; `ratio` is the game server's
// requests per second over nginx's. Without nginx it says so and compares with cpp-httplib
// serving that body.
//
// "social/chest" runs on friends in a chain of invitations: a share offers a new chest each
// time; a choose is a friend's pick, of which the first per chest takes a slot and the repeats
// are answered refused, as the server answers tap spam (both go through one write transaction).
// Each is compared with nginx's static reply of the same size, as the event ranking is.
//
// For the comparison with a web server's static reply, the same clients fetch a fixed reply
// from cpp-httplib alone (StaticReply/httplib), from the bench's nginx (StaticReply/nginx),
// and, when HALVORNIX_BENCH_STATIC_URL names one (for example
// http://127.0.0.1:8080/index.html), from that server (StaticReply/external).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/Document.h"
#include "engine/json/JsonText.h"
#include "server/GameServer.h"
#include "server/ServerCrypto.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::json::Document;

constexpr double kSecondsPerRun = 2.0;
constexpr int kAccounts = 64;

struct Account {
    std::string id;
    std::string token;
};

// One request a client sends over and over.
struct Request {
    Request(std::string iHost, int iPort, std::string iMethod, std::string iPath, std::string iBody,
            std::string iToken)
        : host(std::move(iHost)),
          port(iPort),
          method(std::move(iMethod)),
          path(std::move(iPath)),
          body(std::move(iBody)),
          token(std::move(iToken)) {}
    std::string host;
    int port = 0;
    std::string method;  // "POST" or "GET"
    std::string path;
    std::string body;
    std::string token;
    // When set, each request's body instead of `body`.
    std::function<std::string()> next;
    // Whether a game-server reply with another code than 0 counts as an answer.
    bool anyCode = false;
};

// A game server with a new database in `dir`, serving; the program ends when it cannot start.
std::unique_ptr<hx::server::GameServer> StartServer(const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    hx::server::ServerOptions options;
    options.database = dir / "server.sqlite3";
    options.logFile = dir / "server.log";
    options.threads = 128;
    auto server = std::make_unique<hx::server::GameServer>(options);
    std::string error;
    if (!server->Start(&error)) {
        std::fprintf(stderr, "bench_server: %s\n", error.c_str());
        std::exit(1);
    }
    return server;
}

// "<prefix><n>", appended (no literal + temporary).
std::string Numbered(std::string prefix, long n) {
    prefix += std::to_string(n);
    return prefix;
}

// Logs in the install key made of `fill` and the number; the program ends when it fails.
Account LogIn(httplib::Client& client, char fill, int n, const std::string& nickname) {
    std::string key = std::to_string(n);
    key.insert(0, 32 - key.size(), fill);
    httplib::Headers headers{{"X-Install-Key", key}};
    Document login = {{"app_id", "2064"}, {"nickname", nickname}};
    auto reply = client.Post("/user/login", headers, login.dump(), "application/json");
    Document body;
    if (!reply || !engine::json::JsonText::Parse(reply->body, body) || body["code"] != 0) {
        std::fprintf(stderr, "bench_server: login failed\n");
        std::exit(1);
    }
    return {body["data"]["user"]["user_id"], body["data"]["token"]};
}

// Where an installed nginx program is: on the PATH or in the usual sbin folders.
std::optional<fs::path> FindNginx() {
    std::vector<fs::path> folders;
    if (const char* path = std::getenv("PATH")) {
        std::stringstream list(path);
        std::string folder;
        while (std::getline(list, folder, ':')) {
            if (!folder.empty()) {
                folders.emplace_back(folder);
            }
        }
    }
    for (const char* folder : {"/usr/sbin", "/usr/local/sbin", "/usr/local/nginx/sbin"}) {
        folders.emplace_back(folder);
    }
    for (const fs::path& folder : folders) {
        const fs::path program = folder / "nginx";
        if (::access(program.c_str(), X_OK) == 0) {
            return program;
        }
    }
    return std::nullopt;
}

// What a program writes on its standard error for the given arguments (nginx -V).
std::string ErrorOutput(const fs::path& program, const std::string& argument) {
    std::string command = program.string();
    command.append(" ").append(argument).append(" 2>&1");
    std::string out;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
            out.append(buffer, n);
        }
        ::pclose(pipe);
    }
    return out;
}

// A loopback port nobody listens on at the moment.
int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return port;
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
}

// An nginx of the bench's own: a temporary prefix with its configuration, serving the files of
// its www folder on a free loopback port (a worker per core, keep-alive, no access log); the
// master runs in the foreground as the program's child and ends with it. No root path, no
// system service.
class Nginx {
  public:
    static Nginx& Get() {
        static Nginx nginx;
        return nginx;
    }
    bool Running() const { return pid_ > 0; }
    int Port() const { return port_; }
    // Why there is no nginx to compare with (empty while it runs).
    const std::string& Missing() const { return missing_; }
    const std::string& Version() const { return version_; }
    // Serves `text` as /<name> from now on.
    void Serve(const std::string& name, const std::string& text) const {
        WriteFile(dir_ / "www" / name, text);
    }

  private:
    Nginx() {
        const std::optional<fs::path> program = FindNginx();
        if (!program) {
            missing_ = "no nginx program on the PATH or in /usr/sbin, /usr/local/sbin";
            return;
        }
        const std::string build = ErrorOutput(*program, "-V");
        if (const std::size_t at = build.find("nginx/"); at != std::string::npos) {
            version_ = build.substr(at, build.find_first_of(" \n", at) - at);
        }
        dir_ = fs::temp_directory_path() / Numbered("hx-bench-nginx-", ::getpid());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "www");
        fs::create_directories(dir_ / "temp");
        // The workers may run as another user (under root): the folders must be readable.
        for (const fs::path& folder : {dir_, dir_ / "www"}) {
            fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
        }
        Serve("ready", "ready");
        // A few tries: another program may take the free port before nginx binds it.
        for (int attempt = 0; attempt < 3 && pid_ <= 0; ++attempt) {
            Start(*program, build);
        }
    }
    ~Nginx() { Stop(); }

    void Start(const fs::path& program, const std::string& build) {
        port_ = FreeLoopbackPort();
        const fs::path temp = dir_ / "temp";
        std::string config = "daemon off;\nmaster_process on;\nworker_processes auto;\n";
        config.append("pid ").append((dir_ / "nginx.pid").string()).append(";\n");
        config.append("error_log ").append((dir_ / "error.log").string()).append(" warn;\n");
        config += "events { worker_connections 1024; }\nhttp {\n  access_log off;\n";
        config.append("  client_body_temp_path ").append((temp / "body").string()).append(";\n");
        // Temporary folders of the modules this nginx holds, inside the prefix.
        for (const char* module : {"proxy", "fastcgi", "uwsgi", "scgi"}) {
            std::string without = "--without-http_";
            without.append(module).append("_module");
            if (build.find(without) == std::string::npos) {
                config.append("  ").append(module).append("_temp_path ");
                config.append((temp / module).string()).append(";\n");
            }
        }
        config += "  sendfile on;\n  tcp_nopush on;\n  tcp_nodelay on;\n";
        config += "  keepalive_timeout 60s;\n  keepalive_requests 100000;\n";
        config += "  types { application/json json; text/html html; }\n";
        config += "  default_type application/octet-stream;\n";
        config.append("  server {\n    listen 127.0.0.1:").append(std::to_string(port_));
        config.append(";\n    root ").append((dir_ / "www").string()).append(";\n  }\n}\n");
        const fs::path configFile = dir_ / "nginx.conf";
        WriteFile(configFile, config);
        const std::string prefix = dir_.string() + "/";
        const std::string errorLog = (dir_ / "error.log").string();
        const pid_t child = ::fork();
        if (child == 0) {
            // The master ends with the bench, even when the bench is killed (the signal follows
            // the forking thread: benchmarks run on the program's main thread).
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::execl(program.c_str(), "nginx", "-p", prefix.c_str(), "-e", errorLog.c_str(), "-c",
                    configFile.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (child < 0) {
            missing_ = "cannot start nginx";
            return;
        }
        // Ready once it answers; a master that exits has failed (its log says why).
        httplib::Client probe("127.0.0.1", port_);
        for (int i = 0; i < 500; ++i) {
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) {
                std::ifstream log(errorLog);
                std::stringstream text;
                text << log.rdbuf();
                missing_ = "nginx did not start: ";
                missing_ += text.str();
                return;
            }
            if (auto reply = probe.Get("/ready"); reply && reply->status == 200) {
                pid_ = child;
                missing_.clear();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(child, SIGTERM);
        ::waitpid(child, nullptr, 0);
        missing_ = "nginx did not answer on its port";
    }

    void Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);  // the master stops its workers
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (!dir_.empty()) {
            std::error_code ignored;
            fs::remove_all(dir_, ignored);
        }
    }

    fs::path dir_;
    pid_t pid_ = -1;
    int port_ = 0;
    std::string missing_;
    std::string version_;
};

// The static baseline: cpp-httplib alone answering fixed bodies, set up as the game server's
// HTTP side is (TCP_NODELAY, keep-alive, 128 threads, a listen backlog of 1024).
class StaticHttplib {
  public:
    static constexpr std::size_t kSmallBytes = 612;

    static StaticHttplib& Get() {
        static StaticHttplib server;
        return server;
    }
    int Port() const { return port_; }
    // Serves `text` as /<name> from now on.
    void Serve(const std::string& name, std::string text, std::string type) {
        auto body = std::make_shared<const Body>(Body{std::move(text), std::move(type)});
        std::lock_guard lock(mutex_);
        bodies_[name] = std::move(body);
    }

  private:
    struct Body {
        std::string text;
        std::string type;
    };
    // cpp-httplib listens with a backlog of 5; the bench's clients connect at once.
    class Server : public httplib::Server {
      public:
        void Deepen() { ::listen(svr_sock_, 1024); }
    };

    StaticHttplib() {
        Serve("static", std::string(kSmallBytes, 's'), "text/html");
        server_.set_tcp_nodelay(true);
        server_.set_keep_alive_max_count(100000);
        server_.new_task_queue = [] { return new httplib::ThreadPool(128); };
        server_.Get(R"(/(\w+(?:\.\w+)?))",
                    [this](const httplib::Request& req, httplib::Response& res) {
                        std::shared_ptr<const Body> body;
                        {
                            std::lock_guard lock(mutex_);
                            auto found = bodies_.find(req.matches[1].str());
                            if (found != bodies_.end()) {
                                body = found->second;
                            }
                        }
                        if (!body) {
                            res.status = 404;
                            return;
                        }
                        res.set_content(body->text, body->type.c_str());
                    });
        port_ = server_.bind_to_any_port("127.0.0.1");
        server_.Deepen();
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~StaticHttplib() {
        server_.stop();
        thread_.join();
    }

    Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const Body>> bodies_;
};

// One game server with kAccounts ranked players for the whole program.
class Fixture {
  public:
    static Fixture& Get() {
        static Fixture fixture;
        return fixture;
    }
    int Port() const { return server_->Port(); }
    const Account& Player(int i) const {
        return accounts_[static_cast<std::size_t>(i) % accounts_.size()];
    }

  private:
    Fixture() {
        dir_ = fs::temp_directory_path() / "hx-bench-server";
        server_ = StartServer(dir_);
        httplib::Client client("127.0.0.1", server_->Port());
        client.set_tcp_nodelay(true);
        for (int i = 0; i < kAccounts; ++i) {
            Account account = LogIn(client, 'b', i, Numbered("Bench", i));
            Document gold = {{"app_id", "2064"},
                             {"user_id", account.id},
                             {"version", 1},
                             {"point", "0"},
                             {"user_level", 5},
                             {"user_exp", 1},
                             {"gold", std::to_string(1000000 + i * 7919)},
                             {"score", 48}};
            client.Post("/user/setInfo", {{"Authorization", "Bearer " + account.token}},
                        gold.dump(), "application/json");
            accounts_.push_back(account);
        }
    }
    ~Fixture() {
        server_.reset();
        fs::remove_all(dir_);
    }

    fs::path dir_;
    std::unique_ptr<hx::server::GameServer> server_;
    std::vector<Account> accounts_;
};

// Players in a chain of invitations (each invited by the one before: two friends each), every
// one with a shared house of 6 farm and 4 fish points.
class SocialFixture {
  public:
    static SocialFixture& Get() {
        static SocialFixture fixture;
        return fixture;
    }
    int Port() const { return server_->Port(); }
    const Account& Player(int i) const {
        return accounts_[static_cast<std::size_t>(i) % accounts_.size()];
    }

  private:
    SocialFixture() {
        dir_ = fs::temp_directory_path() / "hx-bench-social";
        server_ = StartServer(dir_);
        httplib::Client client("127.0.0.1", server_->Port());
        client.set_tcp_nodelay(true);
        for (int i = 0; i < kAccounts; ++i) {
            Account account = LogIn(client, 'c', i, Numbered("Isle", i));
            const httplib::Headers auth{{"Authorization", "Bearer " + account.token}};
            if (i > 0) {
                Document invite = {{"app_id", "2064"},
                                   {"user_id", account.id},
                                   {"invite_id", accounts_.back().id}};
                client.Post("/activity/invite", auth, invite.dump(), "application/json");
            }
            Document farm = Document::array();
            Document fish = Document::array();
            for (int p = 0; p < 10; ++p) {
                Document point = {{"specialWorkerId", 100 + p},
                                  {"index", p < 6 ? p : p - 6},
                                  {"entityId", 7},
                                  {"startWorkingTime", 1000},
                                  {"haveStolenCount", 0},
                                  {"haveWateringCount", 0}};
                (p < 6 ? farm : fish).push_back(std::move(point));
            }
            Document share = {{"app_id", "2064"},
                              {"user_id", account.id},
                              {"resource_data",
                               {{"houseId", 1003},
                                {"user_id", account.id},
                                {"nickname", Numbered("Isle", i)},
                                {"user_level", 5},
                                {"gold", "123456789"},
                                {"farmServerDataList", farm},
                                {"fishServerDataList", fish}}}};
            client.Post("/social/shareResourceData", auth, share.dump(), "application/json");
            accounts_.push_back(account);
        }
    }
    ~SocialFixture() {
        server_.reset();
        fs::remove_all(dir_);
    }

    fs::path dir_;
    std::unique_ptr<hx::server::GameServer> server_;
    std::vector<Account> accounts_;
};

// One game server whose shipped event runs (on the server's clock) with kParticipants scores.
class EventFixture {
  public:
    static constexpr int kParticipants = 10000;
    static constexpr int kFriends = 20;

    static EventFixture& Get() {
        static EventFixture fixture;
        return fixture;
    }
    int Port() const { return server_->Port(); }
    const Account& Player(int i) const {
        return accounts_[static_cast<std::size_t>(i * 97) % accounts_.size()];
    }
    // The request body of player i: its id and kFriends platform uids of other participants.
    std::string Body(int i) const {
        Document friends = Document::array();
        for (int f = 1; f <= kFriends; ++f) {
            friends.push_back(Numbered("pu", (i * 97 + f * 331) % kParticipants));
        }
        Document body = {{"app_id", "2064"},
                         {"user_id", Player(i).id},
                         {"version", 1},
                         {"event_id", eventId_},
                         {"friend_puids", friends}};
        return body.dump();
    }
    // The reply to player i's request; the program ends when it is not a success.
    std::string Reply(int i) const {
        httplib::Client client("127.0.0.1", Port());
        auto reply =
            client.Post("/rank/eventComplex", {{"Authorization", "Bearer " + Player(i).token}},
                        Body(i), "application/json");
        if (!reply || reply->status != 200 || reply->body.rfind("{\"code\":0,", 0) != 0) {
            std::fprintf(stderr, "bench_server: the event ranking request failed\n");
            std::exit(1);
        }
        return reply->body;
    }

  private:
    EventFixture() {
        dir_ = fs::temp_directory_path() / "hx-bench-server-event";
        server_ = StartServer(dir_);
        if (hx::server::ShippedSeeds().events.empty()) {
            std::fprintf(stderr, "bench_server: no event is shipped\n");
            std::exit(1);
        }
        const hx::server::SeedEvent& event = hx::server::ShippedSeeds().events.front();
        eventId_ = event.eventId;
        const std::int64_t now = event.startTime + 3600;
        server_->Api().SetClock([now] { return now; });
        hx::server::ServerStore& store = server_->Store();
        store.ScheduleEvents(now * 1000);
        const std::optional<hx::server::EventRow> running =
            store.RunningEvent(eventId_, now * 1000);
        if (!running) {
            std::fprintf(stderr, "bench_server: the shipped event does not run\n");
            std::exit(1);
        }
        // Participants made straight in the store, from a few threads (their writes commit in
        // groups).
        accounts_.resize(kParticipants);
        std::vector<std::thread> makers;
        for (int t = 0; t < 16; ++t) {
            makers.emplace_back([&, t] {
                for (int i = t; i < kParticipants; i += 16) {
                    hx::server::LoginProfile profile;
                    profile.nickname = Numbered("Bench", i);
                    profile.avatar = "avatar_icon_09";
                    profile.platformUid = Numbered("pu", i);
                    const hx::server::LoginResult login =
                        store.Login(hx::server::ServerCrypto::Sha256(Numbered("event-bench-", i)),
                                    profile, now);
                    // Golds of 1 to 40 digits.
                    std::string gold = std::to_string(1 + (i * 7919) % 999983);
                    gold += std::string(static_cast<std::size_t>(i % 35), '7');
                    store.SetEventScore(running->eventId, running->startTime, login.user.id, i % 37,
                                        gold, now * 1000);
                    accounts_[static_cast<std::size_t>(i)] = {
                        std::to_string(login.user.id),
                        server_->Api().Tokens().Issue(login.user.id)};
                }
            });
        }
        for (auto& t : makers) {
            t.join();
        }
    }
    ~EventFixture() {
        server_.reset();
        fs::remove_all(dir_);
    }

    fs::path dir_;
    std::unique_ptr<hx::server::GameServer> server_;
    std::vector<Account> accounts_;
    std::int64_t eventId_ = 0;
};

// What one load measured: every reply time in milliseconds and the time it ran.
struct Samples {
    std::vector<double> latencies;
    double seconds = 0;
    long failures = 0;
    long refused = 0;
};

// Runs `clients` threads, each with a kept-alive connection for every kind of request, and
// collects the reply times of each kind. The kinds take turns in `slices` slices of the
// `seconds` (so that a change in the machine's other load meets each kind alike); a reply that
// comes in after its kind's turn is not counted.
std::vector<Samples> Measure(int clients,
                             const std::vector<std::function<Request(int client)>>& kinds,
                             double seconds = kSecondsPerRun, int slices = 1) {
    constexpr int kWaiting = -2;
    constexpr int kStopped = -1;
    std::atomic<int> turn{kWaiting};
    const std::size_t kindCount = kinds.size();
    std::vector<std::atomic<long>> failures(kindCount);
    std::vector<std::atomic<long>> refused(kindCount);
    // [client][kind]
    std::vector<std::vector<std::vector<double>>> latencies(
        static_cast<std::size_t>(clients), std::vector<std::vector<double>>(kindCount));
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            std::vector<Request> requests;
            std::vector<std::unique_ptr<httplib::Client>> connections;
            std::vector<httplib::Headers> headers(kindCount);
            for (std::size_t k = 0; k < kindCount; ++k) {
                requests.push_back(kinds[k](c));
                connections.push_back(
                    std::make_unique<httplib::Client>(requests[k].host, requests[k].port));
                connections[k]->set_tcp_nodelay(true);
                connections[k]->set_keep_alive(true);
                if (!requests[k].token.empty()) {
                    headers[k].emplace("Authorization", "Bearer " + requests[k].token);
                }
                latencies[static_cast<std::size_t>(c)][k].reserve(100000);
            }
            while (turn == kWaiting) {
                std::this_thread::yield();
            }
            for (int k = turn; k != kStopped; k = turn) {
                const auto kind = static_cast<std::size_t>(k);
                const Request& request = requests[kind];
                httplib::Client& client = *connections[kind];
                const auto start = Clock::now();
                const std::string body = request.next ? request.next() : request.body;
                auto reply = request.method == "GET"
                                 ? client.Get(request.path.c_str(), headers[kind])
                                 : client.Post(request.path.c_str(), headers[kind], body,
                                               "application/json");
                const auto end = Clock::now();
                if (!reply || reply->status != 200) {
                    ++failures[kind];
                    continue;
                }
                // A game-server reply must also say success.
                if (request.method == "POST" && !request.anyCode &&
                    reply->body.rfind("{\"code\":0,", 0) != 0) {
                    ++refused[kind];
                    continue;
                }
                if (turn == k) {
                    latencies[static_cast<std::size_t>(c)][kind].push_back(
                        std::chrono::duration<double, std::milli>(end - start).count());
                }
            }
        });
    }
    std::vector<Samples> samples(kindCount);
    const auto share = std::chrono::duration<double>(
        seconds / static_cast<double>(static_cast<std::size_t>(slices) * kindCount));
    for (int slice = 0; slice < slices; ++slice) {
        for (std::size_t k = 0; k < kindCount; ++k) {
            const auto started = Clock::now();
            turn = static_cast<int>(k);
            std::this_thread::sleep_for(share);
            samples[k].seconds += std::chrono::duration<double>(Clock::now() - started).count();
        }
    }
    turn = kStopped;
    for (auto& t : threads) {
        t.join();
    }
    for (std::size_t k = 0; k < kindCount; ++k) {
        for (const auto& mine : latencies) {
            samples[k].latencies.insert(samples[k].latencies.end(), mine[k].begin(), mine[k].end());
        }
        samples[k].failures = failures[k].load();
        samples[k].refused = refused[k].load();
    }
    return samples;
}

struct LoadResult {
    double requestsPerSecond = 0;
    double p50 = 0;  // milliseconds
    double p99 = 0;
};

LoadResult Summarize(Samples samples) {
    std::vector<double>& all = samples.latencies;
    std::sort(all.begin(), all.end());
    auto percentile = [&all](double p) {
        return all.empty()
                   ? 0.0
                   : all[std::min(all.size() - 1, static_cast<std::size_t>(p * all.size()))];
    };
    return {samples.seconds > 0 ? static_cast<double>(all.size()) / samples.seconds : 0.0,
            percentile(0.50), percentile(0.99)};
}

void Report(benchmark::State& state, const Samples& samples) {
    const LoadResult result = Summarize(samples);
    state.counters["req_per_s"] = result.requestsPerSecond;
    state.counters["p50_ms"] = result.p50;
    state.counters["p99_ms"] = result.p99;
    state.counters["failures"] = static_cast<double>(samples.failures);
    state.counters["refused"] = static_cast<double>(samples.refused);
    state.SetIterationTime(samples.seconds);
}

// One run of the load with the benchmark's number of clients.
void Load(benchmark::State& state, const std::function<Request(int client)>& makeRequest) {
    for (auto _ : state) {
        Report(state, Measure(static_cast<int>(state.range(0)), {makeRequest}).front());
    }
}

void RankGlobal(benchmark::State& state) {
    Fixture& fixture = Fixture::Get();
    Load(state, [&fixture](int c) {
        const Account& player = fixture.Player(c);
        Document body = {{"app_id", "2064"},
                         {"user_id", player.id},
                         {"version", 1},
                         {"name", "gold"},
                         {"new_rank", 1}};
        return Request{"127.0.0.1",    fixture.Port(), "POST",
                       "/rank/global", body.dump(),    player.token};
    });
}

void SetInfo(benchmark::State& state) {
    Fixture& fixture = Fixture::Get();
    Load(state, [&fixture](int c) {
        const Account& player = fixture.Player(c);
        Document body = {{"app_id", "2064"}, {"user_id", player.id},
                         {"version", 1},     {"point", "0"},
                         {"user_level", 6},  {"user_exp", 1},
                         {"extra_data", ""}, {"gold", "123456789012345678901234567890"},
                         {"score", 48}};
        return Request{"127.0.0.1",     fixture.Port(), "POST",
                       "/user/setInfo", body.dump(),    player.token};
    });
}

// Runs the load in turns with a static file of the reply's bytes (on nginx when there is one,
// else cpp-httplib) and reports both and their ratio.
void CompareWithStatic(benchmark::State& state, const std::function<Request(int client)>& served,
                       const std::string& name, const std::string& reply) {
    const int clients = static_cast<int>(state.range(0));
    Nginx& nginx = Nginx::Get();
    int staticPort = 0;
    if (nginx.Running()) {
        nginx.Serve(name, reply);
        staticPort = nginx.Port();
        std::string label = "vs ";
        label.append(nginx.Version()).append(" static, bytes ");
        state.SetLabel(Numbered(label, static_cast<long>(reply.size())));
    } else {
        static bool told = false;
        if (!told) {
            told = true;
            std::fprintf(stderr,
                         "bench_server: %s; the game server is compared with cpp-httplib's "
                         "static reply\n",
                         nginx.Missing().c_str());
        }
        StaticHttplib::Get().Serve(name, reply, "application/json");
        staticPort = StaticHttplib::Get().Port();
        state.SetLabel(
            Numbered("vs cpp-httplib static (no nginx), bytes ", static_cast<long>(reply.size())));
    }
    const std::string path = "/" + name;
    auto reference = [staticPort, path](int) {
        return Request{"127.0.0.1", staticPort, "GET", path, "", ""};
    };
    // The two loads take turns in short slices over the same connections.
    constexpr int kSlices = 8;
    for (auto _ : state) {
        const std::vector<Samples> both =
            Measure(clients, {served, reference}, 2 * kSecondsPerRun, kSlices);
        const Samples& answered = both[0];
        const Samples& fixed = both[1];
        Report(state, answered);
        const LoadResult result = Summarize(answered);
        const LoadResult baseline = Summarize(fixed);
        state.counters["static_req_per_s"] = baseline.requestsPerSecond;
        state.counters["static_p99_ms"] = baseline.p99;
        state.counters["ratio"] = baseline.requestsPerSecond > 0
                                      ? result.requestsPerSecond / baseline.requestsPerSecond
                                      : 0.0;
    }
}

void EventComplex(benchmark::State& state) {
    EventFixture& fixture = EventFixture::Get();
    auto event = [&fixture](int c) {
        return Request{"127.0.0.1",          fixture.Port(),  "POST",
                       "/rank/eventComplex", fixture.Body(c), fixture.Player(c).token};
    };
    // The reference: a static JSON file of the size of a reply, on nginx when there is one.
    CompareWithStatic(state, event, "event.json", fixture.Reply(0));
}

// The friend ranking: the caller and its two friends with their houses, and its messages.
void SocialGetList(benchmark::State& state) {
    SocialFixture& fixture = SocialFixture::Get();
    Load(state, [&fixture](int c) {
        const int me = c % kAccounts;
        const Account& player = fixture.Player(me);
        Document friends =
            Document::array({fixture.Player(me + kAccounts - 1).id, fixture.Player(me + 1).id});
        Document body = {{"app_id", "2064"},
                         {"user_id", player.id},
                         {"version", 1},
                         {"leaderboard_name", "gold"},
                         {"friends", friends}};
        return Request{"127.0.0.1",       fixture.Port(), "POST",
                       "/social/getList", body.dump(),    player.token};
    });
}

// A watering of a friend's farm, as the client sends it once per block: the first counts, the
// repeats are answered from a read, outside the writer, and change nothing.
void SocialInteract(benchmark::State& state) {
    SocialFixture& fixture = SocialFixture::Get();
    Load(state, [&fixture](int c) {
        const int me = c % kAccounts;
        const Account& player = fixture.Player(me);
        Document body = {{"app_id", "2064"},
                         {"user_id", player.id},
                         {"type", "watering"},
                         {"target_uid", fixture.Player(me == 0 ? 1 : me - 1).id}};
        return Request{"127.0.0.1",        fixture.Port(), "POST",
                       "/social/interact", body.dump(),    player.token};
    });
}

// A share box's ten items.
const Document& ChestItems() {
    static const Document items =
        Document::array({1023, 1024, 1025, 1023, 1024, 1025, 1023, 1024, 1025, 1023});
    return items;
}

// A share of the player's box, a new chest each time.
void SocialChestShare(benchmark::State& state) {
    SocialFixture& fixture = SocialFixture::Get();
    static std::atomic<long> chests{1};
    const std::string ok = R"({"code":0,"msg":"ok"})";
    CompareWithStatic(
        state,
        [&fixture](int c) {
            const Account& player = fixture.Player(c % kAccounts);
            Request request{"127.0.0.1", fixture.Port(), "POST", "/social/chest", "", player.token};
            request.next = [id = player.id] {
                Document body = {{"app_id", "2064"},
                                 {"user_id", id},
                                 {"chest_id", chests++},
                                 {"index", 0},
                                 {"item_list", ChestItems()}};
                return body.dump();
            };
            return request;
        },
        "chest.json", ok);
}

// A friend's pick from the player before it in the chain (one chest each, shared once): the
// first pick of each client takes a slot, its repeats are refused (code 2204).
void SocialChestChoose(benchmark::State& state) {
    SocialFixture& fixture = SocialFixture::Get();
    static constexpr long kChestId = 2000000000;
    static const bool shared = [&fixture] {
        httplib::Client client("127.0.0.1", fixture.Port());
        for (int i = 0; i < kAccounts; ++i) {
            const Account& owner = fixture.Player(i);
            Document body = {{"app_id", "2064"},
                             {"user_id", owner.id},
                             {"chest_id", kChestId},
                             {"index", 0},
                             {"item_list", ChestItems()}};
            client.Post("/social/chest", {{"Authorization", "Bearer " + owner.token}}, body.dump(),
                        "application/json");
        }
        return true;
    }();
    (void)shared;
    const std::string refused =
        R"({"code":2204,"msg":"the chest is offered or picked from already"})";
    CompareWithStatic(
        state,
        [&fixture](int c) {
            const int me = c % kAccounts;
            const Account& player = fixture.Player(me);
            Document body = {{"app_id", "2064"},
                             {"user_id", player.id},
                             {"chest_id", kChestId},
                             {"index", 1 + c % 9},
                             {"target_uid", fixture.Player(me == 0 ? 1 : me - 1).id}};
            Request request{"127.0.0.1",     fixture.Port(), "POST",
                            "/social/chest", body.dump(),    player.token};
            request.anyCode = true;
            return request;
        },
        "choose.json", refused);
}

void StaticReplyHttplib(benchmark::State& state) {
    const int port = StaticHttplib::Get().Port();
    Load(state, [port](int) { return Request{"127.0.0.1", port, "GET", "/static", "", ""}; });
}

void StaticReplyNginx(benchmark::State& state) {
    Nginx& nginx = Nginx::Get();
    if (!nginx.Running()) {
        state.SkipWithError(nginx.Missing().c_str());
        for (auto _ : state) {
        }
        return;
    }
    nginx.Serve("static.html", std::string(StaticHttplib::kSmallBytes, 's'));
    const int port = nginx.Port();
    Load(state, [port](int) { return Request{"127.0.0.1", port, "GET", "/static.html", "", ""}; });
}

void StaticExternal(benchmark::State& state) {
    const char* url = std::getenv("HALVORNIX_BENCH_STATIC_URL");
    if (url == nullptr) {
        state.SkipWithError("set HALVORNIX_BENCH_STATIC_URL to a static file's http:// address");
        for (auto _ : state) {
        }
        return;
    }
    // http://host:port/path
    std::string text = url;
    const std::size_t hostStart = text.find("://") + 3;
    const std::size_t pathStart = text.find('/', hostStart);
    const std::string authority = text.substr(hostStart, pathStart - hostStart);
    const std::size_t colon = authority.find(':');
    const std::string host = authority.substr(0, colon);
    const int port = colon == std::string::npos ? 80 : std::atoi(authority.c_str() + colon + 1);
    const std::string path = pathStart == std::string::npos ? "/" : text.substr(pathStart);
    Load(state, [=](int) { return Request{host, port, "GET", path, "", ""}; });
}

void Clients(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(8)->Arg(64)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(RankGlobal)->Name("Server/rank_global")->Apply(Clients);
BENCHMARK(SetInfo)->Name("Server/user_setInfo")->Apply(Clients);
BENCHMARK(EventComplex)->Name("Server/rank_eventComplex_10000")->Apply(Clients);
BENCHMARK(SocialGetList)->Name("Server/social_getList")->Apply(Clients);
BENCHMARK(SocialInteract)->Name("Server/social_interact")->Apply(Clients);
BENCHMARK(SocialChestShare)->Name("Server/social_chest_share")->Apply(Clients);
BENCHMARK(SocialChestChoose)->Name("Server/social_chest_choose")->Apply(Clients);
BENCHMARK(StaticReplyHttplib)->Name("StaticReply/httplib")->Apply(Clients);
BENCHMARK(StaticReplyNginx)->Name("StaticReply/nginx")->Apply(Clients);
BENCHMARK(StaticExternal)->Name("StaticReply/external")->Apply(Clients);

}  // namespace
