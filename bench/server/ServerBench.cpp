// Load on the game server over loopback: 1, 8 and 64 kept-alive clients, each sending its
// next request when the last reply is in, on "rank/global" (a page of the ranking) and
// "user/setInfo" (one write transaction each). Reported per run: requests per second and the
// 50th and 99th percentile of the reply time in milliseconds.
//
// "rank/eventComplex" runs on a timed event with 10,000 participants (each request reads the
// top 100, the caller's position and a friends ranking of 20 platform uids).
//
// For the comparison with a web server's static reply, the same clients fetch a fixed reply
// from cpp-httplib alone (StaticReply/httplib) and, when HALVORNIX_BENCH_STATIC_URL names one
// (for example nginx serving a small file: http://127.0.0.1:8080/index.html), from that
// server (StaticReply/external).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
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
    std::string host;
    int port = 0;
    std::string method;  // "POST" or "GET"
    std::string path;
    std::string body;
    std::string token;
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
    int StaticPort() const { return staticPort_; }

  private:
    Fixture() {
        dir_ = fs::temp_directory_path() / "hx-bench-server";
        server_ = StartServer(dir_);
        httplib::Client client("127.0.0.1", server_->Port());
        client.set_tcp_nodelay(true);
        for (int i = 0; i < kAccounts; ++i) {
            std::string key = std::to_string(i);
            key = std::string(32 - key.size(), 'b') + key;
            httplib::Headers headers{{"X-Install-Key", key}};
            Document login = {{"app_id", "2064"}, {"nickname", "Bench" + std::to_string(i)}};
            auto reply = client.Post("/user/login", headers, login.dump(), "application/json");
            Document body;
            if (!reply || !engine::json::JsonText::Parse(reply->body, body) || body["code"] != 0) {
                std::fprintf(stderr, "bench_server: login failed\n");
                std::exit(1);
            }
            Account account{body["data"]["user"]["user_id"], body["data"]["token"]};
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
        // The static baseline: cpp-httplib alone answering a fixed small body.
        static const std::string kStatic(612, 's');
        staticServer_.set_tcp_nodelay(true);
        staticServer_.set_keep_alive_max_count(100000);
        staticServer_.new_task_queue = [] { return new httplib::ThreadPool(128); };
        staticServer_.Get("/static", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kStatic, "text/html");
        });
        staticPort_ = staticServer_.bind_to_any_port("127.0.0.1");
        staticThread_ = std::thread([this] { staticServer_.listen_after_bind(); });
        while (!staticServer_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~Fixture() {
        staticServer_.stop();
        staticThread_.join();
        server_.reset();
        fs::remove_all(dir_);
    }

    fs::path dir_;
    std::unique_ptr<hx::server::GameServer> server_;
    std::vector<Account> accounts_;
    httplib::Server staticServer_;
    std::thread staticThread_;
    int staticPort_ = 0;
};

// "<prefix><n>", appended (no literal + temporary).
std::string Numbered(std::string prefix, long n) {
    prefix += std::to_string(n);
    return prefix;
}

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

// Runs `clients` threads for kSecondsPerRun, each with its own kept-alive connection, and
// reports requests per second and the reply time percentiles.
void Load(benchmark::State& state, const std::function<Request(int client)>& makeRequest) {
    const int clients = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::atomic<bool> go{false};
        std::atomic<bool> stop{false};
        std::atomic<long> failures{0};
        std::atomic<long> refused{0};
        std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
        std::vector<std::thread> threads;
        for (int c = 0; c < clients; ++c) {
            threads.emplace_back([&, c] {
                const Request request = makeRequest(c);
                httplib::Client client(request.host, request.port);
                client.set_tcp_nodelay(true);
                client.set_keep_alive(true);
                httplib::Headers headers;
                if (!request.token.empty()) {
                    headers.emplace("Authorization", "Bearer " + request.token);
                }
                auto& mine = latencies[static_cast<std::size_t>(c)];
                mine.reserve(200000);
                while (!go) {
                    std::this_thread::yield();
                }
                while (!stop) {
                    const auto start = Clock::now();
                    auto reply = request.method == "GET"
                                     ? client.Get(request.path.c_str(), headers)
                                     : client.Post(request.path.c_str(), headers, request.body,
                                                   "application/json");
                    const auto end = Clock::now();
                    if (!reply || reply->status != 200) {
                        ++failures;
                        continue;
                    }
                    // A game-server reply must also say success.
                    if (request.method == "POST" && reply->body.rfind("{\"code\":0,", 0) != 0) {
                        ++refused;
                        continue;
                    }
                    mine.push_back(std::chrono::duration<double, std::milli>(end - start).count());
                }
            });
        }
        const auto started = Clock::now();
        go = true;
        std::this_thread::sleep_for(std::chrono::duration<double>(kSecondsPerRun));
        stop = true;
        for (auto& t : threads) {
            t.join();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        std::vector<double> all;
        for (const auto& mine : latencies) {
            all.insert(all.end(), mine.begin(), mine.end());
        }
        std::sort(all.begin(), all.end());
        auto percentile = [&all](double p) {
            return all.empty()
                       ? 0.0
                       : all[std::min(all.size() - 1, static_cast<std::size_t>(p * all.size()))];
        };
        state.counters["req_per_s"] = static_cast<double>(all.size()) / seconds;
        state.counters["p50_ms"] = percentile(0.50);
        state.counters["p99_ms"] = percentile(0.99);
        state.counters["failures"] = static_cast<double>(failures.load());
        state.counters["refused"] = static_cast<double>(refused.load());
        state.SetIterationTime(seconds);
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

void EventComplex(benchmark::State& state) {
    EventFixture& fixture = EventFixture::Get();
    Load(state, [&fixture](int c) {
        return Request{"127.0.0.1",          fixture.Port(),  "POST",
                       "/rank/eventComplex", fixture.Body(c), fixture.Player(c).token};
    });
}

void StaticHttplib(benchmark::State& state) {
    Fixture& fixture = Fixture::Get();
    Load(state, [&fixture](int) {
        return Request{"127.0.0.1", fixture.StaticPort(), "GET", "/static", "", ""};
    });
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
BENCHMARK(StaticHttplib)->Name("StaticReply/httplib")->Apply(Clients);
BENCHMARK(StaticExternal)->Name("StaticReply/external")->Apply(Clients);

}  // namespace
