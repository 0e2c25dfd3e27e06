// The native device bridge: the desktop's answers as the game reports and sends them, the
// per-install device id, the push token from the host's activity, shares that count only when
// the host confirms them, and the page opener that opens only https addresses.
#include "core/NativeSupport.h"

#include <gtest/gtest.h>

#include <optional>

#include "BootFixture.h"
#include "core/GameLog.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "engine/base/Log.h"
#include "net/ServerUtil.h"
#include "platform/PlatformBridge.h"
#include "platform/QelSdk.h"
#include "tests/platform/RecordingHost.h"
#include "ui/UIFaqLayer.h"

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

// The desktop's device answers as the game's callers pass them on: the first start's analytics
// and the help page name the client version, and the login asks for no push messages.
TEST_F(NativeSupportTest, TheDesktopAnswersAreWhatTheGameReportsAndSends) {
    Boot();
    int firstLogins = 0;
    for (const auto& [name, payload] : QelSdk::LoggedEvents()) {
        if (name == "first_login") {
            ++firstLogins;
            EXPECT_EQ(payload.version, "100");
        }
    }
    EXPECT_EQ(firstLogins, 1);
    EXPECT_EQ(UIFaqLayer::PlayerQuery().version, "100");
    const std::optional<LoginJsonData> login = ServerUtil::CreateSelfLoginData();
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->fcm_token, NativeSupport::kTokenPlaceholder);
    EXPECT_EQ(login->device_id, GameDataManager::Instance().GetGameData().playerInfo.DeviceId());
    // The install source the remote configuration is asked for.
    EXPECT_EQ(GameDataManager::Instance().GetGameData().playerInfo.GetDLPlatform(), "Organic");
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
