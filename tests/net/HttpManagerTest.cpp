/*
 * Drives HttpManager against loopback servers and checks what its callers get back, what is logged
 * and how often a request is sent. Each test sets up the answers, either as a script on the
 * fixture's server or as routes on an httplib server run on its own thread, then starts requests
 * whose callbacks copy the result and set a flag or counter. Step runs frames until that flag is
 * seen, so callbacks are awaited by advancing the game loop, not by blocking. The retry count per
 * URL is static in HttpManager and adds up over requests, so a test that checks it has to mind
 * which URLs it reuses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Image.h"
#include "engine/scene/GameObject.h"
#include "net/LogMask.h"
#include "tests/net/NetFixture.h"

namespace hx::testing {
namespace {

namespace fs = std::filesystem;

class HttpManagerTest : public NetFixture {
  protected:
    // Asks for the instance at each use instead of keeping a pointer: once the manager's object is
    // destroyed, the next Instance() call makes a new one.
    HttpManager& Http() { return *HttpManager::Instance(); }
    // Joins the two parts without adding a separator, so the paths are passed without a leading
    // slash.
    std::string Url(const std::string& path) const { return server.Url() + path; }
    // Runs frames until the flag is set, noting the frame time at which each attempt reached
    // the server.
    bool RunNoting(const bool& done, std::vector<double>& arrivals) {
        // Starting from the current count leaves out requests recorded before this call; only
        // attempts that arrive from here on are noted.
        std::size_t seen = server.Requests().size();
        return Step([&] {
            const std::size_t now = server.Requests().size();
            for (; seen < now; ++seen) {
                // This is the time of the frame that noticed the request, not of its arrival, so
                // gaps between attempts are only exact to about a frame. Two requests noticed in
                // one frame get the same time.
                arrivals.push_back(app->GetTime().UnscaledTimeSinceStart());
            }
            // Checked after the arrivals are noted, so an attempt that shows up in the same frame
            // as the callback is still counted.
            return done;
        });
    }
    // Reads in binary mode so that no byte is translated; a file that cannot be opened gives an
    // empty string.
    static std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(HttpManagerTest, EveryPostGetsItsOwnFiveRetriesOneSecondApart) {
    int calls = 0;
    server.SetScript([&calls](const ScriptedServer::Received&) {
        // Runs on through both rounds: the first sees attempts 1 to 6, the second 7 to 12, so each
        // reply's text tells which attempt it answered.
        ++calls;
        return ScriptedServer::Reply{500, "attempt " + std::to_string(calls)};
    });
    engine::LogCapture log;
    for (int round = 0; round < 2; ++round) {
        server.Clear();
        bool done = false;
        WebRequest result;
        std::vector<double> arrivals;
        Http().Post(Url("user/login"), "{}", [&](const WebRequest& r) {
            result = r;
            done = true;
        });
        ASSERT_TRUE(RunNoting(done, arrivals));
        // 1 + 5 attempts; the retries are a second apart (a frame of slack).
        ASSERT_EQ(arrivals.size(), 6u) << "round " << round;
        for (std::size_t i = 1; i < arrivals.size(); ++i) {
            // The tiny allowance absorbs floating-point rounding in the difference of two frame
            // times. With the upper bound below, a gap must lie between 1 and 1.05 seconds.
            EXPECT_GE(arrivals[i] - arrivals[i - 1], 1.0 - 1e-9);
            EXPECT_LE(arrivals[i] - arrivals[i - 1], 1.0 + 1.5 / 30.0);
        }
        // The caller sees the first failure.
        EXPECT_EQ(result.responseCode, 500);
        EXPECT_TRUE(result.httpError);
        // In round 1 this is 1 * 6 + 1, "attempt 7": the reply to that round's first attempt, not
        // to its last retry, "attempt 12".
        EXPECT_EQ(result.text, "attempt " + std::to_string(round * 6 + 1));
    }
    // Two rounds of five retries give ten lines; the first attempts are not logged as retries.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "_Post():RetryUrl: " + Url("user/login")), 10);
    // The count belongs to the URL, not to the request, and the second post does not reset it: 5 +
    // 5. The retry limit therefore cannot be taken from this count, or the second round would get
    // no retries.
    EXPECT_EQ(HttpManager::dicRecordRequestCount[Url("user/login")], 10);
}

TEST_F(HttpManagerTest, ARetryCountsWithAny2xxAndTheFirstAttemptWithAnySuccess) {
    struct Case {
        std::vector<int> statuses;  // the server's answers in turn
        int attempts;
        long code;  // what the caller gets
    } cases[] = {
        {{500, 201}, 2, 201},       // a 201 retry is taken
        {{500, 302, 200}, 3, 200},  // a 3xx retry is not: the next one is
        {{202}, 1, 202},            // a first attempt without error is taken as it is
        {{500, 404, 503, 500, 500, 500}, 6, 500},
    };
    for (const Case& c : cases) {
        server.Clear();
        // The counter is shared through a pointer because a non-mutable lambda cannot change its
        // own captures. Script and counter are held by value, as the server is a fixture member
        // and keeps the script after this iteration's locals are gone.
        auto turn = std::make_shared<std::size_t>(0);
        server.SetScript([c, turn](const ScriptedServer::Received&) {
            // Requests past the end of the list get the last status again, so a surplus attempt
            // shows up as a wrong count below and not as an out-of-range read.
            const int status = c.statuses[std::min(*turn, c.statuses.size() - 1)];
            ++*turn;
            return ScriptedServer::Reply{status, "{\"status\":" + std::to_string(status) + "}"};
        });
        bool done = false;
        WebRequest result;
        // Length and last status make a different URL for each case (case/2/201, case/3/200,
        // case/1/202, case/6/500), so no case starts with another's retry count.
        const std::string url = Url("case/" + std::to_string(c.statuses.size()) + "/" +
                                    std::to_string(c.statuses.back()));
        Http().Post(url, "{}", [&](const WebRequest& r) {
            result = r;
            done = true;
        });
        ASSERT_TRUE(Step([&] { return done; }));
        EXPECT_EQ(static_cast<int>(server.Requests().size()), c.attempts) << url;
        EXPECT_EQ(result.responseCode, c.code) << url;
        // Only retries count: {500, 302, 200} takes three attempts and leaves 2. The {202} case
        // expects an entry of 0, so the URL must be recorded even when nothing is retried.
        EXPECT_EQ(HttpManager::dicRecordRequestCount.at(url), c.attempts - 1) << url;
    }
}

// A long reply is logged as its size and its first bytes, masked, never whole (a reply of
// megabytes was one line of megabytes).
TEST_F(HttpManagerTest, ALongReplyIsLoggedAsItsSizeAndFirstBytesOnly) {
    // The token comes first so that it falls into the logged beginning, and the megabyte of rows
    // makes the reply long: 1048916 bytes in all.
    const std::string reply = R"({"code":0,"data":{"token":")" + std::string(300, 'T') +
                              R"(","rows":")" + std::string(1 << 20, 'r') + "\"}}";
    server.SetScript([reply](const ScriptedServer::Received&) {
        return ScriptedServer::Reply{200, reply};
    });
    engine::LogCapture log;
    bool done = false;
    Http().Post(Url("social/getList"), "{}", [&](const WebRequest&) { done = true; });
    ASSERT_TRUE(Step([&] { return done; }));
    int shown = 0;
    for (const auto& line : log.Lines()) {
        EXPECT_LT(line.text.size(), 1024u);
        // Looks for a short run of the token, so a token cut off by the preview but left unmasked
        // is caught as well.
        EXPECT_EQ(line.text.find("TTTT"), std::string::npos) << line.text;
        // The expected line holds the full size, then the start of the reply with the token
        // already replaced: `1048916 bytes: {"code":0,"data":{"token":"***"`.
        if (line.text.find(std::to_string(reply.size()) +
                           R"( bytes: {"code":0,"data":{"token":"***")") != std::string::npos) {
            ++shown;
        }
    }
    EXPECT_EQ(shown, 1);
    // A short reply is still logged whole, masked.
    EXPECT_EQ(LogMask::Preview(R"({"token":"abc","n":1})"), R"({"token":"***","n":1})");
}

TEST_F(HttpManagerTest, HopelessRequestsFailAtOnceWithoutRetries) {
    // Ten bytes over the limit; this matters to the third URL only, as the first has no scheme and
    // the second is not http.
    AnswerAll(std::string(HttpManager::kMaxPostReplyBytes + 10, 'x'));
    for (const std::string& url :
         {std::string("user/login"), std::string("ftp://127.0.0.1/x"), Url("too/large")}) {
        server.Clear();
        bool done = false;
        WebRequest result;
        Http().Post(url, "{}", [&](const WebRequest& r) {
            result = r;
            done = true;
        });
        // The failure comes before the first retry would (retries wait a second of game time;
        // the frames of a request in flight pass no game time, however long the reply takes).
        const double start = app->GetTime().UnscaledTimeSinceStart();
        ASSERT_TRUE(Step([&] { return done; })) << url;
        EXPECT_LT(app->GetTime().UnscaledTimeSinceStart() - start, 1.0) << url;
        EXPECT_TRUE(result.networkError) << url;
        // Allows for the one request of the oversized reply; a second would mean that it was
        // retried.
        EXPECT_LE(server.Requests().size(), 1u) << url;
    }
}

TEST_F(HttpManagerTest, UnreachableAddressesFailAfterTheRetries) {
    // A port nothing listens on: connections are refused at once.
    const std::string url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/user/login";
    bool done = false;
    WebRequest result;
    Http().Post(url, "{}", [&](const WebRequest& r) {
        result = r;
        done = true;
    });
    ASSERT_TRUE(Step([&] { return done; }));
    EXPECT_TRUE(result.networkError);
    // No HTTP answer was received, so there is no status to report and the reason is in the error
    // text.
    EXPECT_EQ(result.responseCode, 0);
    EXPECT_FALSE(result.error.empty());
}

// Offline play is said once: the first exchange that reaches nothing logs one error naming the
// address; later ones, their retries included, are quiet until the address answers, which is
// said once too; then a new outage is said again.
TEST_F(HttpManagerTest, AnAddressOutOfReachIsSaidOnceAndAgainWhenItChanges) {
    // The port is kept for the whole test because a server is opened on it later: the origin must
    // stay the same while its reachability changes.
    const int port = ClosedPort();
    const std::string origin = "http://127.0.0.1:" + std::to_string(port);
    auto post = [this, &origin](const std::string& path) {
        bool done = false;
        WebRequest result;
        Http().Post(origin + "/" + path, "{}", [&](const WebRequest& r) {
            result = r;
            done = true;
        });
        // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
        // lambda that returns one.
        EXPECT_TRUE(Step([&] { return done; }));
        return result;
    };
    engine::LogCapture log;
    for (const char* path : {"user/setInfo", "rank/global", "user/setInfo"}) {
        EXPECT_TRUE(post(path).networkError);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error, origin + " cannot be reached ("), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // Three posts with five retries each. While the address is out of reach these lines are Info,
    // whereas retries after a 500 are logged as errors.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "_Post():RetryUrl: "), 15);
    {
        // Lives only to the end of this block, after which the port is closed again and the next
        // post meets a new outage.
        ScriptedServer back(port);
        back.SetScript([](const ScriptedServer::Received&) {
            return ScriptedServer::Reply{200, "{}"};
        });
        EXPECT_TRUE(post("rank/global").Succeeded());
        EXPECT_EQ(log.Count(engine::LogLevel::Error, origin + " answers again"), 1);
        EXPECT_TRUE(post("rank/global").Succeeded());
    }
    EXPECT_TRUE(post("rank/global").networkError);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, origin + " cannot be reached ("), 2);
    // Outage, recovery and second outage. The total also shows that the second successful post did
    // not announce the recovery again.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);

    // No usable address at all (no server known): said once too.
    log.Clear();
    bool done = false;
    Http().Post("user/login", "{}", [&](const WebRequest&) { done = true; });
    ASSERT_TRUE(Step([&] { return done; }));
    done = false;
    Http().Post("rank/global", "{}", [&](const WebRequest&) { done = true; });
    ASSERT_TRUE(Step([&] { return done; }));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "not an http or https address"), 1);
}

TEST_F(HttpManagerTest, PicturesDecodeWithinTheirLimits) {
    // Width and height differ, so a decoder that swaps them fails the width check; pixel (2, 1),
    // read further down, is the last of the six.
    engine::Image small(3, 2, {10, 20, 30, 255});
    ASSERT_TRUE(small.SavePng((dataDir / "small.png").string()));
    // A picture whose header claims more than the side limit (the bytes after it are never
    // decoded).
    engine::Image wide(HttpManager::kMaxTextureSide + 1, 1, {1, 2, 3, 255});
    ASSERT_TRUE(wide.SavePng((dataDir / "wide.png").string()));
    const std::map<std::string, std::string> files = {
        {"/small.png", Bytes(dataDir / "small.png")},
        {"/small.jpg", Bytes(fs::path(HALVORNIX_SOURCE_DIR) / "tests/data/net/gray8.jpg")},
        {"/wide.png", Bytes(dataDir / "wide.png")},
        {"/text", "hello"}};
    httplib::Server pictures;
    for (const auto& [path, bytes] : files) {
        pictures.Get(path, [bytes](const httplib::Request&, httplib::Response& res) {
            // Everything is served as image/png, the JPEG and the plain text included, so the
            // outcome has to depend on the bytes and not on the declared type.
            res.set_content(bytes, "image/png");
        });
    }
    // Binding before the thread starts makes the port known here, so the URLs can be built at
    // once.
    const int port = pictures.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { pictures.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    struct Case {
        std::string url;
        int width;  // 0: no picture
    } cases[] = {{base + "/small.png", 3},
                 {base + "/small.jpg", 8},
                 {base + "/wide.png", 0},
                 {base + "/text", 0},
                 {base + "/missing", 0},
                 {server.Url() + "nothing/here", 0},
                 {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/unreachable", 0}};
    for (const Case& c : cases) {
        bool done = false;
        std::shared_ptr<const engine::Image> got;
        Http().GetTexture(c.url, [&](std::shared_ptr<const engine::Image> image) {
            got = std::move(image);
            done = true;
        });
        // A failed case lets the loop go on, so the server is still stopped and its thread joined
        // below; destroying a joinable std::thread ends the process.
        EXPECT_TRUE(Step([&] { return done; })) << c.url;
        EXPECT_EQ(got != nullptr, c.width > 0) << c.url;
        if (got && c.width > 0) {
            EXPECT_EQ(got->Width(), c.width);
        }
    }
    bool pngDone = false;
    Http().GetTexture(base + "/small.png", [&](std::shared_ptr<const engine::Image> image) {
        // ASSERT leaves only this lambda. With a null image the flag stays false, and the Step
        // below reports the failure too.
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Pixel(2, 1), glm::u8vec4(10, 20, 30, 255));
        pngDone = true;
    });
    EXPECT_TRUE(Step([&] { return pngDone; }));
    // Must come before the join: listen_after_bind returns only once the server is stopped.
    pictures.stop();
    thread.join();
}

// Builds a PCM WAV file in memory: a 44-byte header and samples that all hold the byte 0x10.
// Wav(2, 22050, 16, 2205) has 2205 * 2 * 2 = 8820 bytes of samples.
std::string Wav(int channels, int rate, int bits, std::size_t frames) {
    auto u32 = [](std::uint32_t v) {
        // WAV numbers are little-endian, so the low byte goes first. The braces build the string
        // from exactly these characters, zero bytes included.
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    const std::uint32_t data = static_cast<std::uint32_t>(frames * channels * (bits / 8));
    // Format 1 is PCM. After channels and sample rate come bytes per second (88200 for the clip
    // below), bytes per frame (4) and bits per sample.
    std::string fmt = u16(1) + u16(static_cast<std::uint16_t>(channels)) + u32(rate) +
                      u32(rate * channels * (bits / 8)) +
                      u16(static_cast<std::uint16_t>(channels * (bits / 8))) +
                      u16(static_cast<std::uint16_t>(bits));
    // The RIFF size leaves out its own first eight bytes: 4 for "WAVE", 8 + 16 for the fmt chunk,
    // 8 for the data header, then the samples, 8856 for the clip below.
    return "RIFF" + u32(4 + 8 + 16 + 8 + data) + "WAVE" + "fmt " + u32(16) + fmt + "data" +
           u32(data) + std::string(data, '\x10');
}

TEST_F(HttpManagerTest, AudioClipsAlwaysCallBack) {
    httplib::Server sounds;
    const std::string wav = Wav(2, 22050, 16, 2205);
    sounds.Get("/beep.wav", [wav](const httplib::Request&, httplib::Response& res) {
        res.set_content(wav, "audio/wav");
    });
    sounds.Get("/broken.wav", [wav](const httplib::Request&, httplib::Response& res) {
        // Thirty bytes end inside the fmt chunk, whose 16 bytes start at offset 20, so neither the
        // format nor any samples are complete.
        res.set_content(wav.substr(0, 30), "audio/wav");
    });
    const int port = sounds.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { sounds.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    struct Case {
        std::string url;
        int type;
        bool clip;
    } cases[] = {{base + "/beep.wav", AudioClip::kTypeWav, true},
                 {base + "/beep.wav", 13, false},  // a type this engine does not decode
                 {base + "/broken.wav", AudioClip::kTypeWav, false},
                 {base + "/missing.wav", AudioClip::kTypeWav, false},
                 {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/unreachable.wav",
                  AudioClip::kTypeWav, false}};
    for (const Case& c : cases) {
        int calls = 0;
        std::shared_ptr<const AudioClip> got;
        Http().GetAudioClip(
            c.url,
            [&](std::shared_ptr<const AudioClip> clip) {
                got = std::move(clip);
                ++calls;
            },
            c.type);
        EXPECT_TRUE(Step([&] { return calls > 0; })) << c.url;
        Quiet();
        // Counted again after Quiet(), so a callback that comes a second time fails the test, not
        // just one that never comes.
        EXPECT_EQ(calls, 1) << c.url;
        EXPECT_EQ(got != nullptr, c.clip) << c.url;
        if (got && c.clip) {
            EXPECT_EQ(got->channels, 2);
            // 2205 frames at 22050 per second are a tenth of a second; counting samples of both
            // channels as frames would give 0.2.
            EXPECT_NEAR(got->Seconds(), 0.1, 1e-9);
        }
    }
    sounds.stop();
    thread.join();
}

TEST_F(HttpManagerTest, DownloadsPutsAndGets) {
    httplib::Server files;
    std::string putBody, putType;
    files.Get("/file", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("file body", "text/plain");
    });
    files.Put("/upload", [&](const httplib::Request& req, httplib::Response& res) {
        putBody = req.body;
        putType = req.get_header_value("Content-Type");
        res.set_content("ok", "text/plain");
    });
    const int port = files.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { files.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    // Counts the five requests that have a callback; they are all started before the first frame
    // is run, so they may finish in any order.
    int done = 0;
    WebRequest download, failed, got;
    Http().DownloadFile(base + "/file", (dataDir / "out.txt").string(), [&](const WebRequest& r) {
        download = r;
        ++done;
    });
    Http().DownloadFile(base + "/missing", (dataDir / "none.txt").string(),
                        [&](const WebRequest& r) {
                            failed = r;
                            ++done;
                        });
    Http().Get(base + "/file", [&](const WebRequest& r) {
        got = r;
        ++done;
    });
    // Each flag starts at the opposite of the expected value, so a check passes only if the
    // callback really delivered its result.
    bool putOk = false, putFailed = true;
    // The body begins with control bytes and must reach the server unchanged, which the comparison
    // with putBody checks.
    Http().UploadByPut(base + "/upload", std::string("\x01\x02raw", 5), [&](bool ok) {
        putOk = ok;
        ++done;
    });
    Http().UploadByPut(base + "/nowhere", "x", [&](bool ok) {
        putFailed = ok;
        ++done;
    });
    // Null callbacks are allowed everywhere.
    Http().Get(base + "/file", nullptr);
    Http().Post(base + "/file", "{}", nullptr);
    Http().GetTexture(base + "/file", nullptr);
    ASSERT_TRUE(Step([&] { return done == 5; }));
    Quiet();
    EXPECT_TRUE(download.Succeeded());
    EXPECT_EQ(Bytes(dataDir / "out.txt"), "file body");
    EXPECT_TRUE(failed.httpError);
    EXPECT_FALSE(fs::exists(dataDir / "none.txt"));
    // A failed download must leave neither the target file nor a partial one beside it.
    EXPECT_FALSE(fs::exists(dataDir / "none.txt.part"));
    EXPECT_EQ(got.text, "file body");
    EXPECT_TRUE(putOk);
    EXPECT_EQ(putBody, std::string("\x01\x02raw", 5));
    EXPECT_EQ(putType, "");
    EXPECT_FALSE(putFailed);
    files.stop();
    thread.join();
}

TEST_F(HttpManagerTest, ADestroyedManagerCallsNothingBack) {
    server.SetScript([](const ScriptedServer::Received&) {
        // Holds the reply back long enough for the manager to be destroyed while its request is
        // still under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return ScriptedServer::Reply{200, "{}"};
    });
    int calls = 0;
    HttpManager* first = HttpManager::Instance();
    first->Post(Url("slow"), "{}", [&](const WebRequest&) { ++calls; });
    app->Step(1.0 / 30.0);
    engine::DestroyImmediate(first->GetGameObject());
    // At least 60 * 2 = 120 ms of real time, well past the 50 ms delay, so a late reply would have
    // had frames in which to call back.
    for (int i = 0; i < 60; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        app->Step(1.0 / 30.0);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(runtime->Http().InFlight(), 0u);
    // The next use makes a new manager.
    HttpManager* second = HttpManager::Instance();
    ASSERT_NE(second, nullptr);
    second->Post(Url("slow"), "{}", [&](const WebRequest&) { ++calls; });
    // The counter was still 0 after the first manager's end, so this one call is the second
    // manager's.
    EXPECT_TRUE(Step([&] { return calls == 1; }));
}

}  // namespace
}  // namespace hx::testing
