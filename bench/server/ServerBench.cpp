// The game server against nginx on loopback, side by side in one run: wrk (its own load
// generator, the same for both) keeps 1, 8 and 64 connections busy on one route of the game
// server, then on nginx's static 200-byte JSON reply, in turns (two turns each, so a change in
// the machine's other load meets both alike, after one unmeasured turn of the route). Reported per
// route and connection count: requests per second and the 99th percentile reply time of each, and
// `ratio`, the game server's requests per second over nginx's. At the end the bench prints the
// table in the form docs/server.md keeps it.
//
// nginx is the bench's own: the bench starts it as its child on a free loopback port with a
// configuration in a temporary folder (a worker per core, keep-alive, no access log) and stops
// it at its end (also when the bench is killed). Without nginx or wrk (Debian: `apt-get install
// nginx wrk`) each benchmark says what is missing and skips.
//
// "Server/<route>" measures the in-process server on SQLite; "Server/pg1/<route>" and
// "Server/pg4/<route>" the same routes on one PostgreSQL database served by 1 and by 4
// halvornix-server processes behind an nginx of their own (upstream with keep-alive, the proxy
// settings of deploy/nginx). The database is on HALVORNIX_BENCH_POSTGRES's cluster, or on one
// the bench makes with scripts/postgres-cluster (Debian: `apt-get install postgresql`).
//
// The routes: "public/config" (a small read), "rank/global" (a page of 64 ranked players),
// "social/getList" (the caller and two friends with their houses, in a chain of invitations),
// "social/message", "social/pullFriendResourceData", "social/interact" (a watering sent again
// and again, as the client sends it once per block: a repeat of the day is answered from a
// read), "user/setInfo" (a write of the 64 players in turn, each a new gold: each answered once
// its commit is in the log; each wrk thread writes a share of its own, the players in turn),
// "event/getEventListComplex" and "rank/eventComplex" (10,000 participants, a reply of about
// 18.5 KB).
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
#include "server/PostgresConnection.h"
#include "server/ServerCrypto.h"
#include "tests/server/NginxProcess.h"
#include "tests/server/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::json::Document;
using hx::server::testing::CommandOutput;
using hx::server::testing::FindProgram;
using hx::server::testing::FreeLoopbackPort;
using hx::server::testing::NginxProcess;
using hx::server::testing::ReadFile;
using hx::server::testing::ServerProcess;
using hx::server::testing::WriteFile;

// Seconds of one turn; each side runs two turns.
constexpr int kSecondsPerTurn = 2;
constexpr int kTurns = 2;
constexpr int kAccounts = 64;
// nginx's static reply: a JSON file of this size.
constexpr std::size_t kStaticBytes = 200;

struct Account {
    std::string id;
    std::string token;
};

// A game server on the database (its log in `dir`), serving; the program ends when it cannot start.
std::unique_ptr<hx::server::GameServer> StartServer(const fs::path& dir,
                                                    const std::string& database) {
    hx::server::ServerOptions options;
    options.database = database;
    options.logFile = dir / "server.log";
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

// The nginx serving the static reply the routes are compared with.
NginxProcess& Nginx() {
    static NginxProcess nginx("hx-bench-nginx-");
    return nginx;
}

// A PostgreSQL cluster for the benchmarks on that store: the one HALVORNIX_BENCH_POSTGRES names
// (a URL whose user may create databases), else one of the bench's own made with
// scripts/postgres-cluster (Debian: postgresql) and removed at the end.
class PostgresCluster {
  public:
    static PostgresCluster& Get() {
        static PostgresCluster cluster;
        return cluster;
    }
    // Why there is no cluster (empty when there is one).
    const std::string& Missing() const { return missing_; }
    // A new empty database on the cluster: its URL.
    std::string NewDatabase(const std::string& name) const {
        hx::server::PostgresConnection cluster(url_);
        cluster.Exec(("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)").c_str());
        cluster.Exec(("CREATE DATABASE " + name).c_str());
        return WithDatabase(name);
    }
    void DropDatabase(const std::string& name) const {
        try {
            hx::server::PostgresConnection cluster(url_);
            cluster.Exec(("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)").c_str());
        } catch (const hx::server::StoreError& error) {
            std::fprintf(stderr, "bench_server: database %s stays: %s\n", name.c_str(),
                         error.what());
        }
    }

  private:
    PostgresCluster() {
        if (const char* url = std::getenv("HALVORNIX_BENCH_POSTGRES"); url && *url) {
            url_ = url;
            return;
        }
        state_ = fs::temp_directory_path() / Numbered("hx-bench-postgres-", ::getpid());
        CommandOutput(Script("start") + " --deploy >&2");
        url_ = ReadFile(state_ / "url");
        url_.erase(url_.find_last_not_of("\n") + 1);
        if (url_.empty()) {
            missing_ =
                "no PostgreSQL cluster (apt-get install postgresql, or set "
                "HALVORNIX_BENCH_POSTGRES to a URL)";
        }
    }
    ~PostgresCluster() {
        if (!state_.empty()) {
            CommandOutput(Script("stop"));
            std::error_code ignored;
            fs::remove_all(state_, ignored);
        }
    }
    std::string Script(const char* command) const {
        return std::string("bash ") + HALVORNIX_SOURCE_DIR + "/scripts/postgres-cluster " +
               command + " " + state_.string();
    }
    // The cluster's URL with another database (the path after the host).
    std::string WithDatabase(const std::string& database) const {
        const std::size_t host = url_.find("://");
        const std::size_t path = url_.find('/', host == std::string::npos ? 0 : host + 3);
        const std::size_t query = url_.find('?', path);
        std::string out = url_.substr(0, path) + "/" + database;
        if (query != std::string::npos) {
            out += url_.substr(query);
        }
        return out;
    }

    fs::path state_;
    std::string url_;
    std::string missing_;
};

// Where a fixture's data lives and who serves it: one process on SQLite (the in-process
// server), or 1 or 4 halvornix-server processes on one PostgreSQL database behind an nginx of
// their own (keep-alive to the processes, as deploy/nginx does).
enum class Store { kSqlite, kPostgres1, kPostgres4 };

// The threads of each server process (each holds a database connection), as deployed
// (deploy/systemd/halvornix-server.env): a process's threads wait for their commits' disk
// flush, and the more requests wait on one flush, the fewer flushes the writes need.
constexpr int kThreadsPerProcess = 16;

int Processes(Store store) {
    return store == Store::kPostgres4 ? 4 : store == Store::kPostgres1 ? 1 : 0;
}

// A route's name in the table: "user/setInfo", "user/setInfo (PostgreSQL, 4 processes)".
std::string Label(const std::string& route, Store store) {
    if (store == Store::kSqlite) {
        return route;
    }
    const int n = Processes(store);
    return route + " (PostgreSQL, " + std::to_string(n) + (n == 1 ? " process)" : " processes)");
}

// A served database: the in-process server the fixture fills through (on SQLite the one
// measured), and on PostgreSQL the processes behind nginx that are measured.
class Served {
  public:
    Served(const std::string& name, Store store) : store_(store) {
        dir_ = fs::temp_directory_path() / name;
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        std::string database = (dir_ / "server.sqlite3").string();
        if (store != Store::kSqlite) {
            if (!PostgresCluster::Get().Missing().empty()) {
                missing_ = PostgresCluster::Get().Missing();
                return;
            }
            database_ = name;
            std::replace(database_.begin(), database_.end(), '-', '_');
            database = PostgresCluster::Get().NewDatabase(database_);
        }
        server_ = StartServer(dir_, database);
        for (int i = 0; i < Processes(store); ++i) {
            processes_.push_back(std::make_unique<ServerProcess>(
                database, dir_ / Numbered("process-", i).append(".log"),
                std::vector<std::string>{"--proxy", "127.0.0.1", "--threads",
                                         std::to_string(kThreadsPerProcess)}));
            if (processes_.back()->port <= 0) {
                std::fprintf(stderr, "bench_server: halvornix-server did not start\n");
                std::exit(1);
            }
        }
        if (!processes_.empty()) {
            nginx_ = std::make_unique<NginxProcess>(name + "-nginx-", [this](const fs::path&) {
                proxyPort_ = FreeLoopbackPort();
                std::string site = "  upstream halvornix {\n";
                for (const auto& process : processes_) {
                    site += "    server 127.0.0.1:" + std::to_string(process->port) + ";\n";
                }
                site += "    keepalive 64;\n    keepalive_requests 10000;\n  }\n";
                site += "  server {\n    listen 127.0.0.1:" + std::to_string(proxyPort_) + ";\n";
                site += "    location / {\n      proxy_pass http://halvornix;\n      include ";
                site += std::string(HALVORNIX_SOURCE_DIR) + "/deploy/nginx/halvornix-proxy.conf";
                site += ";\n    }\n  }\n";
                return site;
            });
            if (!nginx_->Running()) {
                missing_ = nginx_->Missing();
            }
        }
    }
    ~Served() {
        nginx_.reset();
        processes_.clear();
        server_.reset();
        if (!database_.empty()) {
            PostgresCluster::Get().DropDatabase(database_);
        }
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    Served(const Served&) = delete;
    Served& operator=(const Served&) = delete;

    // Why this store cannot be measured (empty when it can).
    const std::string& Missing() const { return missing_; }
    bool Ready() const { return server_ != nullptr && missing_.empty(); }
    // The in-process server's port (to fill the database).
    int FillPort() const { return server_->Port(); }
    // The port measured.
    int Port() const { return processes_.empty() ? server_->Port() : proxyPort_; }
    Store Kind() const { return store_; }

  private:
    Store store_;
    fs::path dir_;
    std::string database_;
    std::string missing_;
    std::unique_ptr<hx::server::GameServer> server_;
    std::vector<std::unique_ptr<ServerProcess>> processes_;
    std::unique_ptr<NginxProcess> nginx_;
    int proxyPort_ = 0;
};

// The program's one fixture of the kind for the store, made on its first use.
template <class Made>
Made& PerStore(Store store) {
    switch (store) {
        case Store::kPostgres1: {
            static Made one(store);
            return one;
        }
        case Store::kPostgres4: {
            static Made four(store);
            return four;
        }
        case Store::kSqlite:
            break;
    }
    static Made sqlite(Store::kSqlite);
    return sqlite;
}

// One game server with kAccounts ranked players for the whole program.
class Fixture : public Served {
  public:
    static Fixture& Get(Store store) { return PerStore<Fixture>(store); }
    const Account& Player(int i) const {
        return accounts_[static_cast<std::size_t>(i) % accounts_.size()];
    }

  private:
    friend Fixture& PerStore<Fixture>(Store store);
    explicit Fixture(Store store) : Served(Numbered("hx-bench-server-", Processes(store)), store) {
        if (!Ready()) {
            return;
        }
        httplib::Client client("127.0.0.1", FillPort());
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
    std::vector<Account> accounts_;
};

// Players in a chain of invitations (each invited by the one before: two friends each), every
// one with a shared house of 6 farm and 4 fish points.
class SocialFixture : public Served {
  public:
    static SocialFixture& Get(Store store) { return PerStore<SocialFixture>(store); }
    const Account& Player(int i) const {
        return accounts_[static_cast<std::size_t>(i) % accounts_.size()];
    }

  private:
    friend SocialFixture& PerStore<SocialFixture>(Store store);
    explicit SocialFixture(Store store)
        : Served(Numbered("hx-bench-social-", Processes(store)), store) {
        if (!Ready()) {
            return;
        }
        httplib::Client client("127.0.0.1", FillPort());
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
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        server_ = StartServer(dir_, (dir_ / "server.sqlite3").string());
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
                        server_->Api().Tokens().Issue(login.user.id, now)};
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

// One POST a wrk thread sends over and over: its body and its login token. A body holding
// kCounter has it replaced by a number that grows with every request (a write of new values
// each time, not the same write again).
struct Post {
    std::string body;
    std::string token;
};
constexpr const char* kCounter = "@N@";

// What wrk measured in one or more turns.
struct WrkResult {
    double requests = 0;
    double seconds = 0;
    double p99 = 0;   // milliseconds, the worst turn's
    long errors = 0;  // failed connections, reads, writes, time-outs and answers other than 2xx
    void Add(const WrkResult& turn) {
        requests += turn.requests;
        seconds += turn.seconds;
        p99 = std::max(p99, turn.p99);
        errors += turn.errors;
    }
    double PerSecond() const { return seconds > 0 ? requests / seconds : 0.0; }
};

// wrk, with the Lua scripts the bench writes for it in a temporary folder.
class Wrk {
  public:
    static Wrk& Get() {
        static Wrk wrk;
        return wrk;
    }
    bool Found() const { return program_.has_value(); }

    // wrk with the connections for one turn on the URL (threads: one per connection up to
    // four, for every route as for nginx's turns: the load's own cost is the same on both
    // sides of a ratio); with posts, each wrk thread posts one of them (in turn), else it GETs
    // the URL. Writes (posts with kCounter) have each thread write its own share of the
    // players, the next of them with each request: a player's next write is sent after one to
    // each other player of the share, which has at least as many players as the thread has
    // connections, so the player's last write has as good as always been answered by then.
    WrkResult Run(const std::string& url, int connections, const std::vector<Post>& posts) {
        const fs::path script = dir_ / Numbered("run-", ++scripts_).append(".lua");
        const bool writes =
            !posts.empty() && posts.front().body.find(kCounter) != std::string::npos;
        const int threads = std::min(connections, 4);
        std::string lua;
        if (!posts.empty()) {
            lua += "local posts = {\n";
            for (const Post& post : posts) {
                lua.append("  {[==[").append(post.body).append("]==], [==[");
                lua.append(post.token).append("]==]},\n");
            }
            lua += "}\nlocal next_slot = 0\n";
            lua += "function setup(thread)\n  thread:set(\"wrk_slot\", next_slot)\n";
            lua += "  next_slot = next_slot + 1\nend\n";
            lua += "function init(args)\n  local post = posts[((wrk_slot or 0) % #posts) + 1]\n";
            lua += "  wrk.method = \"POST\"\n  wrk.body = post[1]\n";
            lua += "  wrk.headers[\"Content-Type\"] = \"application/json\"\n";
            lua += "  wrk.headers[\"Authorization\"] = \"Bearer \" .. post[2]\n";
            lua += "  template = post[1]\n  counter = (wrk_slot or 0) * 100000000\nend\n";
            if (writes) {
                // Each request the thread's next post of its share (posts slot+1,
                // slot+1+threads, ...), with its own token: writes spread over many players'
                // rows.
                const std::string n = std::to_string(threads);
                lua += "mine = {}\nk = 0\nfunction pick()\n  for i = (wrk_slot or 0) % " + n;
                lua += " + 1, #posts, " + n + " do mine[#mine + 1] = posts[i] end\nend\n";
                lua += "function request()\n  if #mine == 0 then pick() end\n";
                lua += "  k = k % #mine + 1\n  counter = counter + 1\n  local post = mine[k]\n";
                lua += "  return wrk.format(nil, nil, {[\"Content-Type\"] = ";
                lua += "\"application/json\", [\"Authorization\"] = \"Bearer \" .. post[2]}, ";
                lua += "(string.gsub(post[1], \"";
                lua.append(kCounter).append("\", tostring(counter))))\nend\n");
            }
        }
        lua += "function done(summary, latency, requests)\n  local e = summary.errors\n";
        lua += "  io.write(string.format(\"HXWRK %d %d %.1f %d\\n\", summary.requests, ";
        lua += "summary.duration, latency:percentile(99), e.connect + e.read + e.write + ";
        lua += "e.timeout + e.status))\nend\n";
        WriteFile(script, lua);
        std::string command = program_->string();
        command.append(" -t ").append(std::to_string(threads));
        command.append(" -c ").append(std::to_string(connections));
        command.append(" -d ").append(std::to_string(kSecondsPerTurn)).append("s --timeout 5s");
        command.append(" -s ").append(script.string()).append(" ").append(url).append(" 2>&1");
        const std::string out = CommandOutput(command);
        WrkResult result;
        const std::size_t at = out.find("HXWRK ");
        if (at == std::string::npos) {
            std::fprintf(stderr, "bench_server: wrk said: %s\n", out.c_str());
            std::exit(1);
        }
        std::sscanf(out.c_str() + at, "HXWRK %lf %lf %lf %ld", &result.requests, &result.seconds,
                    &result.p99, &result.errors);
        result.seconds /= 1e6;
        result.p99 /= 1e3;
        return result;
    }

  private:
    Wrk() : program_(FindProgram("wrk")) {
        dir_ = fs::temp_directory_path() / Numbered("hx-bench-wrk-", ::getpid());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~Wrk() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    std::optional<fs::path> program_;
    fs::path dir_;
    long scripts_ = 0;
};

// The figures of every route, printed at the end as docs/server.md keeps them.
class Table {
  public:
    static Table& Get() {
        static Table table;
        return table;
    }
    void Add(const std::string& route, int connections, const WrkResult& game,
             const WrkResult& nginx) {
        rows_[route][connections] = {game, nginx};
        if (std::find(order_.begin(), order_.end(), route) == order_.end()) {
            order_.push_back(route);
        }
    }

  private:
    Table() = default;
    ~Table() {
        if (order_.empty()) {
            return;
        }
        std::printf(
            "\nrequests per second / p99 in ms (ratio to nginx's static %zu-byte JSON "
            "reply, measured alongside)\n\n| route | 1 | 8 | 64 |\n|---|---|---|---|\n",
            kStaticBytes);
        std::map<int, WrkResult> nginx;
        for (const std::string& route : order_) {
            std::printf("| `%s` |", route.c_str());
            for (int connections : {1, 8, 64}) {
                const auto found = rows_[route].find(connections);
                if (found == rows_[route].end()) {
                    std::printf(" |");
                    continue;
                }
                const auto& [game, fixed] = found->second;
                nginx[connections].Add(fixed);
                std::printf(" %s / %.2f (%.2fx) |", Thousands(game.PerSecond()).c_str(), game.p99,
                            fixed.PerSecond() > 0 ? game.PerSecond() / fixed.PerSecond() : 0.0);
            }
            std::printf("\n");
        }
        std::printf("| nginx static (all its turns) |");
        for (int connections : {1, 8, 64}) {
            std::printf(" %s / %.2f |", Thousands(nginx[connections].PerSecond()).c_str(),
                        nginx[connections].p99);
        }
        std::printf("\n");
    }
    // The value rounded to hundreds with thousands separators ("23,400").
    static std::string Thousands(double value) {
        const std::string digits = std::to_string(static_cast<long>(value / 100.0 + 0.5) * 100);
        std::string out;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0) {
                out.push_back(',');
            }
            out.push_back(digits[i]);
        }
        return out;
    }

    std::vector<std::string> order_;
    std::map<std::string, std::map<int, std::pair<WrkResult, WrkResult>>> rows_;
};

// Posts the first of the posts once; the program ends when the game server does not answer it
// with code 0 (a benchmark of refusals measures nothing).
void Check(int port, const std::string& route, const Post& post) {
    httplib::Client client("127.0.0.1", port);
    std::string body = post.body;
    if (const std::size_t at = body.find(kCounter); at != std::string::npos) {
        body.replace(at, std::string_view(kCounter).size(), "1");
    }
    auto reply = client.Post(("/" + route).c_str(), {{"Authorization", "Bearer " + post.token}},
                             body, "application/json");
    if (!reply || reply->status != 200 || reply->body.rfind("{\"code\":0,", 0) != 0) {
        std::fprintf(stderr, "bench_server: %s does not answer code 0: %s\n", route.c_str(),
                     reply ? reply->body.substr(0, 200).c_str() : "no reply");
        std::exit(1);
    }
}

// The route under wrk against nginx's static reply, in turns; reports both and their ratio.
void Compare(benchmark::State& state, int port, const std::string& label, const std::string& route,
             const std::vector<Post>& posts) {
    NginxProcess& nginx = Nginx();
    Wrk& wrk = Wrk::Get();
    if (!nginx.Running() || !wrk.Found()) {
        state.SkipWithError(!wrk.Found() ? "no wrk program on the PATH (apt-get install wrk)"
                                         : nginx.Missing().c_str());
        for (auto _ : state) {
        }
        return;
    }
    Check(port, route, posts.front());
    nginx.Serve("static.json", "{\"code\":0,\"msg\":\"ok\",\"data\":\"" +
                                   std::string(kStaticBytes - 29, 's') + "\"}");
    const int connections = static_cast<int>(state.range(0));
    const std::string served = "http://127.0.0.1:" + std::to_string(port) + "/" + route;
    const std::string fixed = "http://127.0.0.1:" + std::to_string(nginx.Port()) + "/static.json";
    WrkResult game;
    WrkResult reference;
    for (auto _ : state) {
        // One turn unmeasured first: the server processes' database connections and nginx's
        // connections to them are then open, as on a server that has been serving.
        wrk.Run(served, connections, posts);
        for (int turn = 0; turn < kTurns; ++turn) {
            game.Add(wrk.Run(served, connections, posts));
            reference.Add(wrk.Run(fixed, connections, {}));
        }
        state.SetIterationTime(game.seconds + reference.seconds);
    }
    state.counters["req_per_s"] = game.PerSecond();
    state.counters["p99_ms"] = game.p99;
    state.counters["errors"] = static_cast<double>(game.errors);
    state.counters["nginx_req_per_s"] = reference.PerSecond();
    state.counters["nginx_p99_ms"] = reference.p99;
    state.counters["ratio"] =
        reference.PerSecond() > 0 ? game.PerSecond() / reference.PerSecond() : 0.0;
    state.SetLabel("vs " + nginx.Version() + " static " + std::to_string(kStaticBytes) + " bytes");
    Table::Get().Add(label, connections, game, reference);
}

// The route of the served database (skipped with the reason when it cannot be served).
void Compare(benchmark::State& state, const Served& served, const std::string& route,
             const std::vector<Post>& posts) {
    if (!served.Ready()) {
        state.SkipWithError(served.Missing().c_str());
        for (auto _ : state) {
        }
        return;
    }
    Compare(state, served.Port(), Label(route, served.Kind()), route, posts);
}

// One post per wrk thread (or `count`, shared out among the threads: a body with kCounter
// sends them in turn), made by the function from the post's number.
std::vector<Post> Posts(const std::function<Post(int)>& make, int count = 4) {
    std::vector<Post> posts;
    for (int i = 0; i < count; ++i) {
        posts.push_back(make(i));
    }
    return posts;
}

std::string Body(const Account& player, Document fields) {
    fields["app_id"] = "2064";
    fields["user_id"] = player.id;
    return fields.dump();
}

void PublicConfig(benchmark::State& state, Store store) {
    Fixture& fixture = Fixture::Get(store);
    Compare(state, fixture, "public/config", Posts([&](int i) {
                const Account& player = fixture.Player(i);
                return Post{Body(player, {{"version", 1}}), player.token};
            }));
}

void RankGlobal(benchmark::State& state, Store store) {
    Fixture& fixture = Fixture::Get(store);
    Compare(state, fixture, "rank/global", Posts([&](int i) {
                const Account& player = fixture.Player(i);
                return Post{Body(player, {{"version", 1}, {"name", "gold"}, {"new_rank", 1}}),
                            player.token};
            }));
}

void SetInfo(benchmark::State& state, Store store) {
    Fixture& fixture = Fixture::Get(store);
    Compare(state, fixture, "user/setInfo",
            Posts(
                [&](int i) {
                    const Account& player = fixture.Player(i);
                    return Post{Body(player, {{"version", 1},
                                              {"point", "0"},
                                              {"user_level", 6},
                                              {"user_exp", 1},
                                              {"extra_data", ""},
                                              {"gold", std::string("1234567890") + kCounter},
                                              {"score", 48}}),
                                player.token};
                },
                kAccounts));
}

void EventList(benchmark::State& state, Store store) {
    Fixture& fixture = Fixture::Get(store);
    Compare(state, fixture, "event/getEventListComplex", Posts([&](int i) {
                const Account& player = fixture.Player(i);
                return Post{Body(player, {{"version", 1}}), player.token};
            }));
}

// The friend ranking: the caller and its two friends with their houses, and its messages.
void SocialGetList(benchmark::State& state, Store store) {
    SocialFixture& fixture = SocialFixture::Get(store);
    Compare(
        state, fixture, "social/getList", Posts([&](int i) {
            const int me = 1 + i;
            const Account& player = fixture.Player(me);
            const Document friends =
                Document::array({fixture.Player(me + kAccounts - 1).id, fixture.Player(me + 1).id});
            return Post{
                Body(player, {{"version", 1}, {"leaderboard_name", "gold"}, {"friends", friends}}),
                player.token};
        }));
}

void SocialMessages(benchmark::State& state, Store store) {
    SocialFixture& fixture = SocialFixture::Get(store);
    Compare(
        state, fixture, "social/message", Posts([&](int i) {
            const Account& player = fixture.Player(1 + i);
            return Post{Body(player, {{"version", 1}, {"msg_id", 0}, {"count", 50}}), player.token};
        }));
}

void PullFriend(benchmark::State& state, Store store) {
    SocialFixture& fixture = SocialFixture::Get(store);
    Compare(state, fixture, "social/pullFriendResourceData", Posts([&](int i) {
                const int me = 1 + i;
                const Account& player = fixture.Player(me);
                return Post{
                    Body(player, {{"version", 1}, {"target_uid", fixture.Player(me - 1).id}}),
                    player.token};
            }));
}

// A watering of a friend's farm, as the client sends it once per block: the first counts, the
// repeats are answered from a read and change nothing.
void SocialInteract(benchmark::State& state, Store store) {
    SocialFixture& fixture = SocialFixture::Get(store);
    Compare(state, fixture, "social/interact", Posts([&](int i) {
                const int me = 1 + i;
                const Account& player = fixture.Player(me);
                return Post{
                    Body(player, {{"type", "watering"}, {"target_uid", fixture.Player(me - 1).id}}),
                    player.token};
            }));
}

void EventComplex(benchmark::State& state) {
    EventFixture& fixture = EventFixture::Get();
    Compare(state, fixture.Port(), "rank/eventComplex", "rank/eventComplex", Posts([&](int i) {
                return Post{fixture.Body(i), fixture.Player(i).token};
            }));
}

void Connections(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(8)->Arg(64)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(PublicConfig, sqlite, Store::kSqlite)
    ->Name("Server/public_config")
    ->Apply(Connections);
BENCHMARK_CAPTURE(RankGlobal, sqlite, Store::kSqlite)
    ->Name("Server/rank_global")
    ->Apply(Connections);
BENCHMARK_CAPTURE(SocialGetList, sqlite, Store::kSqlite)
    ->Name("Server/social_getList")
    ->Apply(Connections);
BENCHMARK_CAPTURE(SetInfo, sqlite, Store::kSqlite)->Name("Server/user_setInfo")->Apply(Connections);
BENCHMARK_CAPTURE(SocialInteract, sqlite, Store::kSqlite)
    ->Name("Server/social_interact")
    ->Apply(Connections);
BENCHMARK_CAPTURE(SocialMessages, sqlite, Store::kSqlite)
    ->Name("Server/social_message")
    ->Apply(Connections);
BENCHMARK_CAPTURE(PullFriend, sqlite, Store::kSqlite)
    ->Name("Server/social_pullFriendResourceData")
    ->Apply(Connections);
BENCHMARK_CAPTURE(EventList, sqlite, Store::kSqlite)
    ->Name("Server/event_getEventListComplex")
    ->Apply(Connections);
// The same routes on PostgreSQL, served by 1 and by 4 processes behind nginx.
BENCHMARK_CAPTURE(PublicConfig, pg1, Store::kPostgres1)
    ->Name("Server/pg1/public_config")
    ->Apply(Connections);
BENCHMARK_CAPTURE(RankGlobal, pg1, Store::kPostgres1)
    ->Name("Server/pg1/rank_global")
    ->Apply(Connections);
BENCHMARK_CAPTURE(SocialGetList, pg1, Store::kPostgres1)
    ->Name("Server/pg1/social_getList")
    ->Apply(Connections);
BENCHMARK_CAPTURE(SetInfo, pg1, Store::kPostgres1)
    ->Name("Server/pg1/user_setInfo")
    ->Apply(Connections);
BENCHMARK_CAPTURE(SocialInteract, pg1, Store::kPostgres1)
    ->Name("Server/pg1/social_interact")
    ->Apply(Connections);
BENCHMARK_CAPTURE(SocialMessages, pg1, Store::kPostgres1)
    ->Name("Server/pg1/social_message")
    ->Apply(Connections);
BENCHMARK_CAPTURE(PullFriend, pg1, Store::kPostgres1)
    ->Name("Server/pg1/social_pullFriendResourceData")
    ->Apply(Connections);
BENCHMARK_CAPTURE(EventList, pg1, Store::kPostgres1)
    ->Name("Server/pg1/event_getEventListComplex")
    ->Apply(Connections);
BENCHMARK_CAPTURE(PublicConfig, pg4, Store::kPostgres4)
    ->Name("Server/pg4/public_config")
    ->Apply(Connections);
BENCHMARK_CAPTURE(RankGlobal, pg4, Store::kPostgres4)
    ->Name("Server/pg4/rank_global")
    ->Apply(Connections);
BENCHMARK_CAPTURE(SocialGetList, pg4, Store::kPostgres4)
    ->Name("Server/pg4/social_getList")
    ->Apply(Connections);
BENCHMARK_CAPTURE(SetInfo, pg4, Store::kPostgres4)
    ->Name("Server/pg4/user_setInfo")
    ->Apply(Connections);
BENCHMARK_CAPTURE(SocialInteract, pg4, Store::kPostgres4)
    ->Name("Server/pg4/social_interact")
    ->Apply(Connections);
BENCHMARK_CAPTURE(SocialMessages, pg4, Store::kPostgres4)
    ->Name("Server/pg4/social_message")
    ->Apply(Connections);
BENCHMARK_CAPTURE(PullFriend, pg4, Store::kPostgres4)
    ->Name("Server/pg4/social_pullFriendResourceData")
    ->Apply(Connections);
BENCHMARK_CAPTURE(EventList, pg4, Store::kPostgres4)
    ->Name("Server/pg4/event_getEventListComplex")
    ->Apply(Connections);
BENCHMARK(EventComplex)->Name("Server/rank_eventComplex_10000")->Apply(Connections);

}  // namespace
