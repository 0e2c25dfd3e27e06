// Handlers on stacks of their own: a fiber runs to its end or suspends, goes on where it stopped
// when its owner resumes it (whichever thread woke it), and a suspended handler leaves its HTTP
// thread to the other connections until it is woken; stopping the server waits for it.
#include "server/RequestFiber.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/HttpServer.h"

namespace hx::server::testing {
namespace {

TEST(RequestFiber, RunsToItsEndOrSuspendsAndGoesOnWhereItStopped) {
    std::vector<std::string> steps;
    bool inFiber = false;
    RequestFiber fiber(
        [&] {
            inFiber = RequestFiber::Current() != nullptr;
            steps.push_back("a");
            RequestFiber::Current()->Suspend();
            steps.push_back("b");
            RequestFiber::Current()->Suspend();
            steps.push_back("c");
        },
        [] {});
    EXPECT_EQ(RequestFiber::Current(), nullptr);
    EXPECT_FALSE(fiber.Resume());
    EXPECT_TRUE(inFiber);
    EXPECT_EQ(RequestFiber::Current(), nullptr);
    EXPECT_EQ(steps, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(fiber.Resume());
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(fiber.Resume());
    EXPECT_TRUE(fiber.Done());
    EXPECT_TRUE(fiber.Resume());  // an ended fiber stays ended
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(RequestFiber, FibersResumedInAnyOrderKeepTheirOwnStateAndExceptions) {
    constexpr int kFibers = 100;
    std::vector<std::string> results(kFibers);
    std::vector<std::unique_ptr<RequestFiber>> fibers;
    for (int i = 0; i < kFibers; ++i) {
        fibers.push_back(std::make_unique<RequestFiber>(
            [i, &results] {
                // A frame's locals, and a deep one's, survive the other fibers running.
                std::string mine(200, static_cast<char>('a' + i % 26));
                std::vector<int> counts(1000, i);
                RequestFiber::Current()->Suspend();
                try {
                    throw std::runtime_error(std::to_string(i));
                } catch (const std::runtime_error& error) {
                    RequestFiber::Current()->Suspend();
                    mine += error.what();
                }
                RequestFiber::Current()->Suspend();
                results[static_cast<std::size_t>(i)] = mine + ":" + std::to_string(counts[999]);
            },
            [] {}));
    }
    // Round after round, every other fiber first, then the rest backwards.
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < kFibers; i += 2) {
            fibers[static_cast<std::size_t>(i)]->Resume();
        }
        for (int i = kFibers - 1; i > 0; i -= 2) {
            fibers[static_cast<std::size_t>(i)]->Resume();
        }
    }
    for (int i = 0; i < kFibers; ++i) {
        EXPECT_TRUE(fibers[static_cast<std::size_t>(i)]->Done());
        EXPECT_EQ(results[static_cast<std::size_t>(i)],
                  std::string(200, static_cast<char>('a' + i % 26)) + std::to_string(i) + ":" +
                      std::to_string(i));
    }
}

TEST(RequestFiber, AWakeFromAnotherThreadHasTheOwnerResumeIt) {
    // The owner resumes the fiber when woken, as the HTTP layer's loop does.
    std::mutex mutex;
    std::condition_variable changed;
    int wakes = 0;
    std::thread::id ranOn;
    RequestFiber fiber(
        [&] {
            RequestFiber* self = RequestFiber::Current();
            std::thread waker([self] { self->Wake(); });
            self->Suspend();
            ranOn = std::this_thread::get_id();
            waker.join();
        },
        [&] {
            std::lock_guard lock(mutex);
            ++wakes;
            changed.notify_all();
        });
    EXPECT_FALSE(fiber.Resume());
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return wakes == 1; });
    }
    EXPECT_TRUE(fiber.Resume());
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(wakes, 1);
}

// An HTTP server of one thread whose "/wait" handler suspends until the test wakes it.
class SuspendingServer {
  public:
    SuspendingServer()
        : server_(HttpLimits{}, [this](HttpRequest& request) { return Handle(request); }) {
        std::string error;
        EXPECT_TRUE(server_.Start("127.0.0.1", 0, 1, {}, {}, &error)) << error;
    }
    HttpServer& Http() { return server_; }
    int Port() const { return server_.Port(); }
    // Waits until `n` "/wait" handlers are suspended.
    void WaitForWaiting(std::size_t n) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this, n] { return waiting_.size() >= n; });
    }
    // Waits for a "/wait" handler to suspend, then wakes it.
    void WakeTheWaiting() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !waiting_.empty(); });
        RequestFiber* fiber = waiting_.front();
        waiting_.pop_front();
        lock.unlock();
        fiber->Wake();
    }
    bool Ended() const { return ended_.load(); }

  private:
    HttpAnswer Handle(HttpRequest& request) {
        if (request.path != "/wait") {
            return {200, "now"};
        }
        RequestFiber* self = RequestFiber::Current();
        if (self == nullptr) {
            return {500, "not in a fiber"};
        }
        {
            std::lock_guard lock(mutex_);
            waiting_.push_back(self);
            changed_.notify_all();
        }
        self->Suspend();
        ended_ = true;
        return {200, "waited"};
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<RequestFiber*> waiting_;
    std::atomic<bool> ended_{false};
    HttpServer server_;
};

std::string Posted(int port, const std::string& path, int* status = nullptr) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10, 0);
    auto result = client.Post(path.c_str(), "{}", "application/json");
    if (status != nullptr) {
        *status = result ? result->status : -1;
    }
    return result ? result->body : "(no answer)";
}

TEST(RequestFiber, ASuspendedHandlerLeavesItsThreadToOtherConnections) {
    SuspendingServer server;
    std::string waited;
    std::thread first([&] { waited = Posted(server.Port(), "/wait"); });
    std::thread second([&] { EXPECT_EQ(Posted(server.Port(), "/wait"), "waited"); });
    // Two handlers suspended on the server's only thread, and a third request is answered.
    server.WaitForWaiting(2);
    EXPECT_EQ(Posted(server.Port(), "/now"), "now");
    server.WakeTheWaiting();
    server.WakeTheWaiting();
    first.join();
    second.join();
    EXPECT_EQ(waited, "waited");
}

TEST(RequestFiber, StoppingTheServerWaitsForASuspendedHandler) {
    SuspendingServer server;
    std::thread waiting([&] { Posted(server.Port(), "/wait"); });
    // Once the handler is suspended, the server stops in a thread of its own; a request then
    // finds it stopping (503) before the handler is woken.
    server.WaitForWaiting(1);
    std::thread stopping([&] { server.Http().Stop(); });
    int status = 0;
    while (Posted(server.Port(), "/now", &status) == "now" && status == 200) {
    }
    EXPECT_EQ(status, 503);
    EXPECT_FALSE(server.Ended());
    server.WakeTheWaiting();
    stopping.join();
    EXPECT_TRUE(server.Ended());
    waiting.join();
}

}  // namespace
}  // namespace hx::server::testing
