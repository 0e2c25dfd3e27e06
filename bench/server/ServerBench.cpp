// The game server against nginx on loopback, side by side in one run: wrk (its own load
// generator, the same for both) keeps 1, 8 and 64 connections busy on one route of the game
// server, then on nginx's static 200-byte JSON reply, in turns (two turns each, so a change in
// the machine's other load meets both alike). Reported per route and connection count:
// requests per second and the 99th percentile reply time of each, and `ratio`, the game
// server's requests per second over nginx's. At the end the bench prints the table in the form
// docs/server.md keeps it.
//
// nginx is the bench's own: the bench starts it as its child on a free loopback port with a
// configuration in a temporary folder (a worker per core, keep-alive, no access log) and stops
// it at its end (also when the bench is killed). Without nginx or wrk (Debian: `apt-get install
// nginx wrk`) each benchmark says what is missing and skips.
//
// The routes: "public/config" (a small read), "rank/global" (a page of 64 ranked players),
// "social/getList" (the caller and two friends with their houses, in a chain of invitations),
// "social/message", "social/pullFriendResourceData", "social/interact" (a watering sent again
// and again, as the client sends it once per block: a repeat of the day is answered from a
// read), "user/setInfo" (a write: each answered once its group's commit is in the log),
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
#include "server/ServerCrypto.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::json::Document;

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

// A game server with a new database in `dir`, serving; the program ends when it cannot start.
std::unique_ptr<hx::server::GameServer> StartServer(const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    hx::server::ServerOptions options;
    options.database = dir / "server.sqlite3";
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

// Where an installed program is: on the PATH or in the usual sbin folders.
std::optional<fs::path> FindProgram(const std::string& name) {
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
        const fs::path program = folder / name;
        if (::access(program.c_str(), X_OK) == 0) {
            return program;
        }
    }
    return std::nullopt;
}

// What a shell command writes on its standard output.
std::string CommandOutput(const std::string& command) {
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

// What a program writes on its standard error for the given arguments (nginx -V).
std::string ErrorOutput(const fs::path& program, const std::string& argument) {
    return CommandOutput(program.string() + " " + argument + " 2>&1");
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
        const std::optional<fs::path> program = FindProgram("nginx");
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
    // four); with posts, each wrk thread posts one of them (in turn), else it GETs the URL.
    WrkResult Run(const std::string& url, int connections, const std::vector<Post>& posts) {
        const fs::path script = dir_ / Numbered("run-", ++scripts_).append(".lua");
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
            if (posts.front().body.find(kCounter) != std::string::npos) {
                lua += "function request()\n  counter = counter + 1\n";
                lua += "  return wrk.format(nil, nil, nil, (string.gsub(template, \"";
                lua.append(kCounter).append("\", tostring(counter))))\nend\n");
            }
        }
        lua += "function done(summary, latency, requests)\n  local e = summary.errors\n";
        lua += "  io.write(string.format(\"HXWRK %d %d %.1f %d\\n\", summary.requests, ";
        lua += "summary.duration, latency:percentile(99), e.connect + e.read + e.write + ";
        lua += "e.timeout + e.status))\nend\n";
        WriteFile(script, lua);
        std::string command = program_->string();
        command.append(" -t ").append(std::to_string(std::min(connections, 4)));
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
void Compare(benchmark::State& state, int port, const std::string& route,
             const std::vector<Post>& posts) {
    Nginx& nginx = Nginx::Get();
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
    Table::Get().Add(route, connections, game, reference);
}

// One post per wrk thread, made by the function from the thread's number.
std::vector<Post> Posts(const std::function<Post(int)>& make) {
    std::vector<Post> posts;
    for (int i = 0; i < 4; ++i) {
        posts.push_back(make(i));
    }
    return posts;
}

std::string Body(const Account& player, Document fields) {
    fields["app_id"] = "2064";
    fields["user_id"] = player.id;
    return fields.dump();
}

void PublicConfig(benchmark::State& state) {
    Fixture& fixture = Fixture::Get();
    Compare(state, fixture.Port(), "public/config", Posts([&](int i) {
                const Account& player = fixture.Player(i);
                return Post{Body(player, {{"version", 1}}), player.token};
            }));
}

void RankGlobal(benchmark::State& state) {
    Fixture& fixture = Fixture::Get();
    Compare(state, fixture.Port(), "rank/global", Posts([&](int i) {
                const Account& player = fixture.Player(i);
                return Post{Body(player, {{"version", 1}, {"name", "gold"}, {"new_rank", 1}}),
                            player.token};
            }));
}

void SetInfo(benchmark::State& state) {
    Fixture& fixture = Fixture::Get();
    Compare(state, fixture.Port(), "user/setInfo", Posts([&](int i) {
                const Account& player = fixture.Player(i);
                return Post{Body(player, {{"version", 1},
                                          {"point", "0"},
                                          {"user_level", 6},
                                          {"user_exp", 1},
                                          {"extra_data", ""},
                                          {"gold", std::string("1234567890") + kCounter},
                                          {"score", 48}}),
                            player.token};
            }));
}

void EventList(benchmark::State& state) {
    Fixture& fixture = Fixture::Get();
    Compare(state, fixture.Port(), "event/getEventListComplex", Posts([&](int i) {
                const Account& player = fixture.Player(i);
                return Post{Body(player, {{"version", 1}}), player.token};
            }));
}

// The friend ranking: the caller and its two friends with their houses, and its messages.
void SocialGetList(benchmark::State& state) {
    SocialFixture& fixture = SocialFixture::Get();
    Compare(
        state, fixture.Port(), "social/getList", Posts([&](int i) {
            const int me = 1 + i;
            const Account& player = fixture.Player(me);
            const Document friends =
                Document::array({fixture.Player(me + kAccounts - 1).id, fixture.Player(me + 1).id});
            return Post{
                Body(player, {{"version", 1}, {"leaderboard_name", "gold"}, {"friends", friends}}),
                player.token};
        }));
}

void SocialMessages(benchmark::State& state) {
    SocialFixture& fixture = SocialFixture::Get();
    Compare(
        state, fixture.Port(), "social/message", Posts([&](int i) {
            const Account& player = fixture.Player(1 + i);
            return Post{Body(player, {{"version", 1}, {"msg_id", 0}, {"count", 50}}), player.token};
        }));
}

void PullFriend(benchmark::State& state) {
    SocialFixture& fixture = SocialFixture::Get();
    Compare(state, fixture.Port(), "social/pullFriendResourceData", Posts([&](int i) {
                const int me = 1 + i;
                const Account& player = fixture.Player(me);
                return Post{
                    Body(player, {{"version", 1}, {"target_uid", fixture.Player(me - 1).id}}),
                    player.token};
            }));
}

// A watering of a friend's farm, as the client sends it once per block: the first counts, the
// repeats are answered from a read and change nothing.
void SocialInteract(benchmark::State& state) {
    SocialFixture& fixture = SocialFixture::Get();
    Compare(state, fixture.Port(), "social/interact", Posts([&](int i) {
                const int me = 1 + i;
                const Account& player = fixture.Player(me);
                return Post{
                    Body(player, {{"type", "watering"}, {"target_uid", fixture.Player(me - 1).id}}),
                    player.token};
            }));
}

void EventComplex(benchmark::State& state) {
    EventFixture& fixture = EventFixture::Get();
    Compare(state, fixture.Port(), "rank/eventComplex", Posts([&](int i) {
                return Post{fixture.Body(i), fixture.Player(i).token};
            }));
}

void Connections(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(8)->Arg(64)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(PublicConfig)->Name("Server/public_config")->Apply(Connections);
BENCHMARK(RankGlobal)->Name("Server/rank_global")->Apply(Connections);
BENCHMARK(SocialGetList)->Name("Server/social_getList")->Apply(Connections);
BENCHMARK(SetInfo)->Name("Server/user_setInfo")->Apply(Connections);
BENCHMARK(SocialInteract)->Name("Server/social_interact")->Apply(Connections);
BENCHMARK(SocialMessages)->Name("Server/social_message")->Apply(Connections);
BENCHMARK(PullFriend)->Name("Server/social_pullFriendResourceData")->Apply(Connections);
BENCHMARK(EventList)->Name("Server/event_getEventListComplex")->Apply(Connections);
BENCHMARK(EventComplex)->Name("Server/rank_eventComplex_10000")->Apply(Connections);

}  // namespace
