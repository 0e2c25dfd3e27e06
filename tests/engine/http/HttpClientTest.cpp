/*
 * Drives the HTTP client against a real server on a loopback port and checks what it reports for
 * success, error replies, failed connections, time-outs, cancelled requests and oversized bodies.
 * The server answers on threads of its own, while the client hands over results when the test
 * calls Pump. A test therefore starts a request, pumps until it is done or a deadline passes, and
 * then reads the response. Two of the routes hold their answer back on a condition variable until
 * the test reports enough frames or the server shuts down.
 */
#include "engine/http/HttpClient.h"

#include "engine/json/Document.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpRequestOptions;
using engine::HttpResponse;
using engine::json::Document;

// The length is given because the text holds zero bytes, which would end a string built from the
// pointer alone. The bytes 0x89 and 0xff, at index 0 and 16, show whether values above 127
// survive.
const std::string kImage("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\x00", 18);

// A cpp-httplib server on 127.0.0.1 with a free port, serving the routes the tests use.
class LoopbackServer {
  public:
    LoopbackServer() {
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            Document reply = Document::object();
            reply["body"] = Document::parse(req.body);
            reply["contentType"] = req.get_header_value("Content-Type");
            reply["token"] = req.get_header_value("X-Token");
            res.set_content(reply.dump(), "application/json");
        });
        server_.Put("/put", [](const httplib::Request& req, httplib::Response& res) {
            Document reply = Document::object();
            reply["method"] = req.method;
            reply["size"] = req.body.size();
            // Going through unsigned char keeps 0xff at 255, where a signed char would give -1.
            // The body must not be empty, since back() needs a last byte.
            reply["last"] = static_cast<int>(static_cast<unsigned char>(req.body.back()));
            reply["hasContentType"] = req.has_header("Content-Type");
            res.set_content(reply.dump(), "application/json");
        });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        server_.Get("/image", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(kImage, "image/png");
            res.set_header("X-Accept-Seen", req.get_header_value("Accept"));
        });
        // Answers once the test has stepped enough frames (or after a bounded wait).
        server_.Get("/gated", [this](const httplib::Request&, httplib::Response& res) {
            // The condition is tested under the lock before waiting, so a frame count that was set
            // earlier is not missed.
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(10),
                               [this] { return framesSeen_ >= kGateFrames || stopping_; });
            res.set_content("done", "text/plain");
        });
        // Answers only when the test lets it go: stands for a server that hangs.
        server_.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return stopping_; });
            res.set_content("late", "text/plain");
        });
        // Binding happens before the thread starts, so the port is known by the time a test asks
        // for a Url.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits for the server thread to come up, for at most 5000 sleeps of a millisecond, so
        // that a server that fails to start cannot block the test for good.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ~LoopbackServer() {
        {
            // The flag is set and the waiters are woken before stop and join. Otherwise a handler
            // still waiting in /hang could hold up the join until its ten seconds have run out.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    void SetFrames(int frames) {
        {
            std::lock_guard lock(mutex_);
            framesSeen_ = frames;
        }
        // Notifies after the lock is released, so a woken handler can take the mutex at once.
        released_.notify_all();
    }

    static constexpr int kGateFrames = 5;

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Guards framesSeen_ and stopping_, which the test's thread writes and the handlers read on
    // the server's threads.
    std::mutex mutex_;
    std::condition_variable released_;
    int framesSeen_ = 0;
    bool stopping_ = false;
};

// Steps "frames" (one Pump each) until the request is done, within a wall-clock bound.
int PumpUntilDone(HttpClient& client, const HttpRequest& request,
                  const std::function<void(int)>& onFrame = {}) {
    // Passing the deadline is not reported as a failure: the loop just ends, so callers have to
    // check the request or its response themselves.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int frames = 0;
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
        client.Pump();
        ++frames;
        if (onFrame) {
            onFrame(frames);
        }
        // Leaves the transfer time to advance between two steps instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return frames;
}

// A loopback port with nothing listening: bound once, then closed.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, and getsockname below reads back which one it
    // was.
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

class HttpClientTest : public ::testing::Test {
  protected:
    // Declared before the client, so the client is destroyed first and drops its open requests
    // while the server is still running.
    LoopbackServer server_;
    HttpClient client_;
};

TEST_F(HttpClientTest, PostJsonRoundTrip) {
    HttpResponse received;
    int calls = 0;
    HttpRequestOptions options;
    options.headers = {{"X-Token", "abc"}};
    // The user_id is 2^53 + 1, the first whole number a double cannot hold. If any step went
    // through floating point, it would come back as 9007199254740992.
    HttpRequest request = client_.PostJson(
        server_.Url("/echo"), R"({"user_id":9007199254740993,"name":"Ann"})",
        [&](const HttpResponse& r) {
            received = r;
            ++calls;
        },
        options);
    // Nothing has been pumped yet, so the request must still be open, however fast the server is.
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(client_.InFlight(), 1u);
    PumpUntilDone(client_, request);

    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received.status, 200);
    EXPECT_TRUE(received.Ok());
    EXPECT_FALSE(received.networkError);
    EXPECT_FALSE(received.httpError);
    EXPECT_EQ(received.contentType, "application/json");
    Document reply = Document::parse(received.body);
    EXPECT_EQ(reply["body"]["user_id"].get<std::int64_t>(), 9007199254740993);
    EXPECT_EQ(reply["body"]["name"], "Ann");
    EXPECT_EQ(reply["contentType"], "application/json");
    EXPECT_EQ(reply["token"], "abc");
    EXPECT_EQ(request.Response().body, received.body);
    EXPECT_EQ(client_.InFlight(), 0u);
}

TEST_F(HttpClientTest, PutSendsTheRawBytesWithoutAContentType) {
    // Starts with a zero byte, so a body measured as a C string would arrive empty; the length of
    // 6 is given for the same reason.
    const std::string bytes("\x00\x01raw\xff", 6);
    HttpRequest request = client_.Put(server_.Url("/put"), bytes);
    PumpUntilDone(client_, request);
    ASSERT_TRUE(request.Response().Ok()) << request.Response().error;
    // Exceptions are switched off here, so a reply that is not JSON fails the next assertion,
    // which prints the body, instead of throwing out of the test.
    Document reply = Document::parse(request.Response().body, nullptr, false);
    ASSERT_TRUE(reply.is_object()) << request.Response().body;
    EXPECT_EQ(reply["method"], "PUT");
    EXPECT_EQ(reply["size"], 6);
    EXPECT_EQ(reply["last"], 0xff);
    EXPECT_FALSE(reply["hasContentType"].get<bool>());
}

TEST_F(HttpClientTest, ServerErrorSetsTheHttpErrorFlag) {
    HttpRequest request = client_.GetText(server_.Url("/fail"));
    PumpUntilDone(client_, request);
    // An error status is still a complete exchange: the body arrives as usual and only httpError
    // is set.
    const HttpResponse& r = request.Response();
    EXPECT_EQ(r.status, 500);
    EXPECT_TRUE(r.httpError);
    EXPECT_FALSE(r.networkError);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.body, "boom");
}

TEST_F(HttpClientTest, ImageBytesArriveIntact) {
    HttpRequest request = client_.GetImage(server_.Url("/image"));
    PumpUntilDone(client_, request);
    const HttpResponse& r = request.Response();
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.contentType, "image/png");
    EXPECT_EQ(r.body, kImage);
    ASSERT_EQ(r.Bytes().size(), kImage.size());
    // Bytes() has to give unsigned values; as a signed char 0x89 would read as -119 and not match.
    EXPECT_EQ(r.Bytes()[0], 0x89);
    EXPECT_EQ(r.Bytes()[16], 0xff);
}

TEST_F(HttpClientTest, ClosedPortSetsTheNetworkErrorFlag) {
    const std::string url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/echo";
    HttpRequest request = client_.PostJson(url, "{}");
    PumpUntilDone(client_, request);
    const HttpResponse& r = request.Response();
    ASSERT_TRUE(request.IsDone());
    EXPECT_TRUE(r.networkError);
    EXPECT_FALSE(r.httpError);
    EXPECT_FALSE(r.timedOut);
    // No reply arrived at all, so there is no status to report, unlike the 500 of the /fail route.
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpClientTest, TimeOutFires) {
    HttpRequestOptions options;
    // Far below the ten seconds for which the route holds its answer, so the client's own limit
    // must end the request.
    options.timeoutSeconds = 0.2;
    bool called = false;
    HttpRequest request = client_.GetText(
        server_.Url("/hang"), [&](const HttpResponse&) { called = true; }, options);
    PumpUntilDone(client_, request);
    const HttpResponse& r = request.Response();
    ASSERT_TRUE(request.IsDone());
    EXPECT_TRUE(called);
    EXPECT_TRUE(r.networkError);
    // A time-out is a kind of network error: both flags are set, and this one tells it from a
    // refused connection.
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.httpError);
    EXPECT_EQ(r.status, 0);
}

// The server answers only after the loop has run several frames, so a Pump that waited for the
// response would never let the loop get there.
TEST_F(HttpClientTest, FrameLoopKeepsSteppingWhileARequestIsInFlight) {
    const auto mainThread = std::this_thread::get_id();
    bool insidePump = false;
    int frames = 0;
    // Stays at -1 if the callback does not run, which then fails the comparison at the end.
    int framesAtCompletion = -1;
    bool calledOnMainThreadInsidePump = false;
    HttpRequest request = client_.GetText(server_.Url("/gated"), [&](const HttpResponse& r) {
        framesAtCompletion = frames;
        calledOnMainThreadInsidePump = insidePump && std::this_thread::get_id() == mainThread;
        EXPECT_EQ(r.body, "done");
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
        ++frames;
        // Raised only around Pump, so the callback can tell whether it was called from inside it.
        insidePump = true;
        client_.Pump();
        insidePump = false;
        server_.SetFrames(frames);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request.IsDone());
    EXPECT_TRUE(request.Response().Ok()) << request.Response().error;
    // The server hears of frame 5 only after that frame's Pump has returned, so the answer can
    // reach the callback in frame 6 at the earliest. That is why the comparison is strict.
    EXPECT_GT(framesAtCompletion, LoopbackServer::kGateFrames);
    EXPECT_TRUE(calledOnMainThreadInsidePump);
}

TEST_F(HttpClientTest, ResultsArriveOnlyInsidePump) {
    HttpRequestOptions options;
    // A line break in a header name makes the request invalid. Even so, the refusal must not show
    // before the first Pump, so callers can rely on their callback not running inside GetText.
    options.headers = {{"Bad\r\nHeader", "x"}};
    bool called = false;
    HttpRequest bad = client_.GetText(
        server_.Url("/image"), [&](const HttpResponse&) { called = true; }, options);
    HttpRequest file = client_.GetText("file:///etc/hostname");
    EXPECT_FALSE(bad.IsDone());
    EXPECT_FALSE(called);
    PumpUntilDone(client_, bad);
    PumpUntilDone(client_, file);
    EXPECT_TRUE(called);
    EXPECT_TRUE(bad.Response().networkError);
    EXPECT_NE(bad.Response().error.find("invalid request header"), std::string::npos);
    // Only http and https are spoken.
    EXPECT_TRUE(file.Response().networkError);
    EXPECT_TRUE(file.Response().body.empty());
}

TEST_F(HttpClientTest, OversizedResponseIsCutOffAsANetworkError) {
    HttpRequestOptions options;
    // The image has 18 bytes, so it goes over this limit.
    options.maxBodyBytes = 8;
    HttpRequest request = client_.GetImage(server_.Url("/image"), {}, options);
    PumpUntilDone(client_, request);
    EXPECT_TRUE(request.Response().networkError);
    EXPECT_EQ(request.Response().error, "response larger than 8 bytes");
    EXPECT_TRUE(request.Response().tooLarge);
}

TEST_F(HttpClientTest, CancelledRequestsNeverCallBack) {
    int calls = 0;
    HttpRequest hanging =
        client_.GetText(server_.Url("/hang"), [&](const HttpResponse&) { ++calls; });
    // Declared before first, whose callback captures it by reference, and filled in afterwards.
    // This works because callbacks wait for Pump, which is first called once both requests exist.
    HttpRequest other;
    // A callback that cancels a request finished in the same step.
    HttpRequest first = client_.GetText(server_.Url("/fail"), [&](const HttpResponse&) {
        ++calls;
        client_.Cancel(other);
    });
    other = client_.GetText(server_.Url("/fail"), [&](const HttpResponse&) { ++calls; });
    client_.Pump();
    client_.Cancel(hanging);
    // Cancelling finishes the request at once, with no further Pump and no callback.
    EXPECT_TRUE(hanging.IsDone());
    EXPECT_TRUE(hanging.Response().cancelled);
    PumpUntilDone(client_, first);
    PumpUntilDone(client_, other);
    // The hanging request must add nothing to the count: 1 is first alone, and 2 is first and
    // other.
    EXPECT_TRUE(other.IsDone());
    // Either other finished before first's callback cancelled it, or it was cancelled.
    EXPECT_EQ(calls, other.Response().cancelled ? 1 : 2);
    EXPECT_EQ(client_.InFlight(), 0u);

    // A default handle counts as done, so a loop waiting on it ends at once, and cancelling it is
    // allowed.
    HttpRequest empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_TRUE(empty.IsDone());
    client_.Cancel(empty);
}

TEST(HttpClient, DestroyingTheClientDropsRequestsInFlight) {
    LoopbackServer server;
    // Lives outside the client's scope, because the handle and its response must stay readable
    // after the client is gone.
    HttpRequest request;
    bool called = false;
    {
        HttpClient client;
        request = client.GetText(server.Url("/hang"), [&](const HttpResponse&) { called = true; });
        client.Pump();
    }
    EXPECT_TRUE(request.IsDone());
    EXPECT_TRUE(request.Response().cancelled);
    EXPECT_FALSE(called);
}

}  // namespace
