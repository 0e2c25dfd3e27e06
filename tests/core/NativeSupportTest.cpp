// The native device bridge: fixed answers, the per-install device id, the push token from the
// host's activity, shares that count only when the host confirms them, and the page opener
// that opens only https addresses.
#include "core/NativeSupport.h"

#include <gtest/gtest.h>

#include "BootFixture.h"
#include "core/GameLog.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "engine/base/Log.h"
#include "platform/PlatformBridge.h"
#include "tests/platform/RecordingHost.h"

namespace hx::testing {
namespace {

class NativeSupportTest : public BootFixture {
  protected:
    void Boot() {
        MakeApp();
        GameBoot::CreateGameController(app->GetScene());
        for (int i = 0; i < 30 * 20 && UIMgr::GetPanel("UIMenu") == nullptr; ++i) {
            app->Step(1.0 / 30.0);
        }
        ASSERT_NE(UIMgr::GetPanel("UIMenu"), nullptr) << "the game did not boot";
    }
    void TearDown() override {
        if (PlatformBridge::Host() == &host) {
            PlatformBridge::SetHost(nullptr);
        }
        NativeSupport::facebookPageUrl = kPage;
        BootFixture::TearDown();
    }
    static inline const std::string kPage = NativeSupport::facebookPageUrl;
    RecordingHost host;
};

TEST_F(NativeSupportTest, FixedAnswersStayAsTheGameExpects) {
    EXPECT_EQ(NativeSupport::getClientVersion(), "100");
    EXPECT_EQ(NativeSupport::getClientVersionCode(), "100");
    EXPECT_EQ(NativeSupport::getUserMediaSource(), "Organic");
    EXPECT_EQ(NativeSupport::getLinkInviterId(), "");
    NativeSupport::gpSignIn();
    NativeSupport::gpSignInSilently();
    EXPECT_FALSE(NativeSupport::gpIsLogin());
    // Without a host: the six-digit placeholder; before the save: no device id.
    EXPECT_EQ(NativeSupport::getFirebaseToken(), NativeSupport::kTokenPlaceholder);
    EXPECT_EQ(std::string(NativeSupport::kTokenPlaceholder).size(), 6u);
    EXPECT_EQ(NativeSupport::getDeviceId(), "");
}

TEST_F(NativeSupportTest, TheDeviceIdIsThePerInstallIdAndTheTokenComesFromTheActivity) {
    Boot();
    const std::string id = GameDataManager::Instance().GetGameData().playerInfo.DeviceId();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(NativeSupport::getDeviceId(), id);
    EXPECT_NE(id, "123456789");
    // The desktop host answers the placeholder; another host its own text.
    EXPECT_EQ(NativeSupport::getFirebaseToken(), NativeSupport::kTokenPlaceholder);
    PlatformBridge::SetHost(&host);
    host.answers["getAppId"] = "token-from-host";
    EXPECT_EQ(NativeSupport::getFirebaseToken(), "token-from-host");
    EXPECT_EQ(host.calls.back().className, "currentActivity");
}

TEST_F(NativeSupportTest, OnlyHttpsPageAddressesAreOpened) {
    const struct {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://social.example/page", true},
        {"http://social.example/page", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"https://x.example/a b", false},
        {"https://x.example/$(id);x", true},  // one argument to xdg-open, never a shell line
        {"https://x.example/\n--help", false},
        {"-https://x.example", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NativeSupport::IsOpenablePage(c.url), c.openable) << c.url;
    }
}

TEST_F(NativeSupportTest, HeadlessThePageOpenerOnlyLogs) {
    Boot();
    GameLog::SetLevel(GameLogLevel::Max);
    engine::LogCapture log;
    NativeSupport::toFacebook();
    EXPECT_EQ(NativeSupport::LastOpenedPage(), NativeSupport::facebookPageUrl);
    EXPECT_TRUE(log.Contains("would open"));
    NativeSupport::Reset();
    NativeSupport::facebookPageUrl = "javascript:alert(1)";
    NativeSupport::toFacebook();
    EXPECT_EQ(NativeSupport::LastOpenedPage(), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "not an https address"), 1);
}

}  // namespace
}  // namespace hx::testing
