/*
 * Answers device, share, clipboard and game-service requests through static methods, many of them
 * backed by process-wide strings kept in function-local statics. Two requests leave this layer for
 * the platform: the push token is fetched through PlatformBridge, and a share goes to QelSdk,
 * whose callback turns success into an event. Opening a page and copying text record what was
 * handled in those strings, so a headless run can be inspected in the same way as one with a
 * window. Reset clears the four strings but not the list of unlocked achievements, which has its
 * own clearing method.
 */
#include "core/NativeSupport.h"

#include <algorithm>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/app/App.h"
#include "engine/render/Clipboard.h"
#include "platform/PlatformBridge.h"
#include "platform/QelSdk.h"
#include "platform/WebView.h"

namespace hx {

namespace {

constexpr const char* kTag = "NativeSupport";

// Built on first use, so it is ready whatever the order of static construction. The reference lets
// the setters and Reset change the one stored text; the three accessors below work the same way.
std::string& LastUpload() {
    static std::string text;
    return text;
}

std::string& LastPage() {
    static std::string text;
    return text;
}

std::string& Clipboard() {
    static std::string text;
    return text;
}

std::string& InviterId() {
    static std::string text;
    return text;
}

}  // namespace

NativeSupport& NativeSupport::Instance() {
    static NativeSupport nativeSupport;
    return nativeSupport;
}

std::string NativeSupport::getDeviceId() {
    // Both conditions matter: the record may exist before its save has been read, and its id is
    // not used until isLoadKeyChar is set.
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr || !data->isLoadKeyChar) {
        GameLog::Warning(kTag, "getDeviceId(): the save is not loaded");
        return "";
    }
    return data->playerInfo.DeviceId();
}

std::string NativeSupport::getClientVersion() {
    GameLog::Info(kTag, "getClientVersion100");
    return "100";
}

std::string NativeSupport::getClientVersionCode() {
    GameLog::Info(kTag, "getClientVersionCode100");
    return "100";
}

std::string NativeSupport::getUserMediaSource() {
    GameLog::Info(kTag, "getUserMediaSource = Organic");
    return "Organic";
}

std::string NativeSupport::getLinkInviterId() {
    return InviterId();
}

void NativeSupport::SetLinkInviterId(const std::string& iCode) {
    InviterId() = iCode;
}

std::string NativeSupport::getFirebaseToken() {
    // Without a host the placeholder is returned before the bridge is touched. A missing bridge or
    // an empty reply ends in the same placeholder, so callers never receive an empty token.
    if (PlatformBridge::Host() == nullptr) {
        return kTokenPlaceholder;
    }
    PlatformBridge* bridge = PlatformBridge::Instance();
    const std::string token =
        bridge != nullptr ? bridge->invoke(PlatformBridge::kCurrentActivity, "getAppId", {}) : "";
    // Only the length is logged, which keeps the token itself out of the log.
    GameLog::Info(kTag, "getFirebaseToken(): " + std::to_string(token.size()) + " characters");
    return token.empty() ? kTokenPlaceholder : token;
}

bool NativeSupport::gpIsLogin() {
    return false;
}

void NativeSupport::shareWithSys(const std::string& iText) {
    // The outcome arrives through the callback. A share that is not confirmed raises no event, so
    // a listener waiting for OnShareFinish hears nothing in that case.
    QelSdk::shareToFacebook("", iText, [](bool iShared) {
        if (iShared) {
            EventListenerManager::Instance().Trigger(ListenerType::OnShareFinish);
        } else {
            GameLog::Info(kTag, "shareWithSys(): not shared");
        }
    });
}

bool NativeSupport::IsOpenablePage(const std::string& iUrl) {
    constexpr std::string_view kScheme = "https://";
    if (iUrl.size() <= kScheme.size() || iUrl.size() > 2048 || iUrl.rfind(kScheme, 0) != 0) {
        return false;
    }
    for (char c : iUrl) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20u || u == 0x7Fu) {
            return false;
        }
    }
    const char first = iUrl[kScheme.size()];
    return first != '/' && first != '?' && first != '#';
}

void NativeSupport::toFacebook() {
    const std::string url = facebookPageUrl;
    if (!IsOpenablePage(url)) {
        GameLog::Error(kTag, "toFacebook(): the page address is not an https address; not opened");
        return;
    }
    // Recorded before the headless test, so LastOpenedPage also reports addresses that were only
    // logged. A refused address leaves the previous record unchanged.
    LastPage() = url;
    engine::App* app = engine::App::Current();
    if (app == nullptr || app->Headless()) {
        GameLog::Info(kTag, "toFacebook(): would open " + url);
        return;
    }
    // The system browser, started without a shell.
    WebView::OpenInBrowser(url);
}

bool NativeSupport::shareInviteLink(const std::string& iUserId) {
    if (!copyTextToClipboard(iUserId)) {
        return false;
    }
    UIHelp::ShowTip(PopTipsType::CopySuccess);
    return true;
}

bool NativeSupport::copyTextToClipboard(const std::string& iText) {
    if (iText.empty()) {
        GameLog::Warning(kTag, "copyTextToClipboard(): nothing to copy");
        return false;
    }
    engine::App* app = engine::App::Current();
    // The desktop is written first and the in-memory copy only after it succeeds. If the desktop
    // refuses, ClipboardText still gives the earlier text. A missing app is treated like a
    // headless one.
    if (app != nullptr && !app->Headless() && !engine::SetDesktopClipboardText(iText)) {
        GameLog::Error(kTag, "copyTextToClipboard(): the desktop clipboard refused the text");
        return false;
    }
    Clipboard() = iText;
    return true;
}

const std::string& NativeSupport::ClipboardText() {
    return Clipboard();
}

void NativeSupport::onEvent(const std::string&, const std::string&) {}
void NativeSupport::toEmail(const std::string&, const std::string&, const std::string&,
                            const std::string&) {}
void NativeSupport::ToRate() {}
void NativeSupport::gpSignInSilently() {}
void NativeSupport::gpSignIn() {}
void NativeSupport::gpSignOut() {}

void NativeSupport::upLoadCloudData(const std::string& iText) {
    // Each upload replaces the one before. loadCloudData does not hand it back; the text is read
    // through LastUploadedCloudData.
    LastUpload() = iText;
}

void NativeSupport::loadCloudData() {}
void NativeSupport::showAchievements() {}
void NativeSupport::incrementAchievement(const std::string&) {}
void NativeSupport::gotoFBHomePage() {}

const std::string& NativeSupport::LastUploadedCloudData() {
    return LastUpload();
}

const std::string& NativeSupport::LastOpenedPage() {
    return LastPage();
}

void NativeSupport::Reset() {
    LastUpload().clear();
    LastPage().clear();
    InviterId().clear();
    Clipboard().clear();
}

// The desktop's game service: unlocks are kept in the order they came, for the run.
namespace {

std::vector<std::string>& Unlocked() {
    static std::vector<std::string> unlocked;
    return unlocked;
}

}  // namespace

// The caller logs the unlock; an id unlocked before is not recorded again.
void NativeSupport::unlockAchievement(const std::string& iId) {
    std::vector<std::string>& unlocked = Unlocked();
    if (std::find(unlocked.begin(), unlocked.end(), iId) == unlocked.end()) {
        unlocked.push_back(iId);
    }
}

const std::vector<std::string>& NativeSupport::UnlockedAchievements() {
    return Unlocked();
}

void NativeSupport::ClearUnlockedAchievements() {
    Unlocked().clear();
}

}  // namespace hx
