/*
 * Reads files from the streaming folder through a real App and checks on which frame each request
 * ends and with what result. A Reader component makes its request inside a routine, waits on it,
 * and notes the frame numbers before and after the wait. The tests step the app by hand, so they
 * can look at a request while it is still pending. Refused paths take the same route as good ones
 * and differ only in the final state.
 */
#include "engine/app/StreamingAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "engine/app/App.h"
#include "engine/time/SimulatedClock.h"

using namespace engine;

namespace {

class Reader : public Component {
  public:
    std::string path;
    std::shared_ptr<FileRequest> request;
    std::int64_t madeAt = -1;
    std::int64_t doneAt = -1;

  protected:
    void Start() override { StartRoutine(Read()); }

  private:
    // Runs as far as the wait during the frame of Start, so the request pointer is null until one
    // frame has been stepped. The wait also ends when the request fails, and doneAt is then set
    // just the same.
    Routine Read() {
        request = App::Current()->ReadStreamingFile(path);
        madeAt = Time::Current().FrameCount();
        co_await request->Wait();
        doneAt = Time::Current().FrameCount();
    }
};

class StreamingTest : public ::testing::Test {
  protected:
    // Declared before the app, so the app is destroyed first, while its folders still exist.
    TempDir dir;
    std::unique_ptr<App> app;

    void SetUp() override {
        // The explicit length keeps the bytes after the NUL, where a plain literal would end.
        dir.Write("assets/streaming/config/Config.data", std::string("bin\0ary", 7));
        dir.Write("assets/streaming/empty.txt", "");
        dir.Write("assets/secret.txt", "outside");
        // A link inside the streaming folder that leads back out to its parent. The path
        // "up/secret.txt" has no ".." in it, so only resolving the link shows that it leaves the
        // folder.
        std::filesystem::create_directory_symlink(dir.Path() / "assets",
                                                  dir.Path() / "assets/streaming/up");
        AppOptions o;
        o.headless = true;
        o.dataDir = (dir.Path() / "data").string();
        o.assetsDir = (dir.Path() / "assets").string();
        app = std::make_unique<App>(o, std::make_unique<SimulatedClock>(0, 0));
    }

    Reader* StartReader(const std::string& path) {
        auto* r = app->GetScene().CreateObject("Reader")->AddComponent<Reader>();
        // Setting the path after AddComponent is early enough, because Start does not run until
        // the next step.
        r->path = path;
        return r;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app->Step(1.0 / 30.0);
        }
    }
};

TEST_F(StreamingTest, AWholeFileArrivesOnALaterFrame) {
    Reader* r = StartReader("config/Config.data");
    Frames(1);
    ASSERT_NE(r->request, nullptr);
    EXPECT_EQ(r->request->GetState(), FileRequest::State::Pending);
    Frames(1);
    EXPECT_EQ(r->madeAt, 1);
    EXPECT_EQ(r->doneAt, 2);
    EXPECT_TRUE(r->request->Succeeded());
    EXPECT_EQ(r->request->Data(), std::string("bin\0ary", 7));

    Reader* e = StartReader("./empty.txt");
    Frames(3);
    EXPECT_TRUE(e->request->Succeeded());
    EXPECT_TRUE(e->request->Data().empty());
}

TEST_F(StreamingTest, RefusedAndMissingPathsEndInTheErrorState) {
    struct Case {
        std::string path;
        std::string error;
    } cases[] = {
        {"", "empty path"},
        {"../secret.txt", "\"..\""},
        {"config/../../secret.txt", "\"..\""},
        {"/etc/passwd", "absolute"},
        {"up/secret.txt", "outside the streaming folder"},
        {"config\\Config.data", "backslash"},
        {std::string("a\0b", 3), "NUL"},
        {"missing.txt", "no such file"},
        {"config", "no such file"},
    };
    LogCapture log;
    std::vector<std::pair<Reader*, std::string>> readers;
    for (const auto& c : cases) {
        readers.emplace_back(StartReader(c.path), c.error);
    }
    Frames(1);
    for (auto& [r, error] : readers) {
        EXPECT_FALSE(r->request->IsDone()) << r->path;  // never inside the frame it was made
    }
    Frames(1);
    for (auto& [r, error] : readers) {
        EXPECT_EQ(r->request->GetState(), FileRequest::State::Error) << r->path;
        EXPECT_NE(r->request->Error().find(error), std::string::npos)
            << r->path << ": " << r->request->Error();
        EXPECT_TRUE(r->request->Data().empty());
        EXPECT_EQ(r->doneAt, 2) << r->path;
    }
}

TEST_F(StreamingTest, RequestMadeBeforeTheServicesPhaseStillWaitsAFrame) {
    std::shared_ptr<FileRequest> request;
    app->AddHook(FramePhase::Input, [&] {
        // The hook runs every frame; the guard keeps the first request, whose age the test
        // measures.
        if (!request) {
            request = app->ReadStreamingFile("empty.txt");
        }
    });
    // Input comes before Services, so this frame still has a Services phase after the request was
    // made. It must not complete there.
    Frames(1);
    EXPECT_FALSE(request->IsDone());
    Frames(1);
    EXPECT_TRUE(request->Succeeded());
}

}  // namespace
