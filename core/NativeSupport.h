// The device services the phone side would provide: identity of the device and the client,
// sharing, the social-network page, store sign-in and achievements, cloud save, the clipboard,
// rating and the push token. Most are fixed answers or do nothing on this platform; the push
// token asks the platform host's activity, a share goes through the host and counts as done only
// when the host confirms it, and the page opener hands the page's address to the desktop.
#pragma once

#include <string>
#include <vector>

namespace hx {

class NativeSupport {
  public:
    // The social-network page toFacebook opens (a setting; only https addresses are opened).
    static inline std::string facebookPageUrl = "https://social.halvornix.invalid/halvornix";
    // The push-token placeholder answered without a host activity.
    static constexpr const char* kTokenPlaceholder = "100001";

    static NativeSupport& Instance();

    // The player record's per-install id ("" before the save is loaded).
    static std::string getDeviceId();
    static std::string getClientVersion();
    static std::string getClientVersionCode();
    static std::string getUserMediaSource();
    // The invitation code the game was started with ("" without one); the login sends it to
    // the server, which makes the inviter and this player friends.
    static std::string getLinkInviterId();
    static void SetLinkInviterId(const std::string& iCode);
    static std::string getFirebaseToken();
    static bool gpIsLogin();
    // Shares the text through the host; "OnShareFinish" is raised when the host confirms it.
    static void shareWithSys(const std::string& iText);
    static void toFacebook();
    // Copies the invitation code (the game-server user id) to the clipboard and, when that
    // worked, shows the CopySuccess tip; true when copied.
    static bool shareInviteLink(const std::string& iUserId);
    // Copies the text to the desktop clipboard in a real window, to the in-memory clipboard
    // headless; true when copied (an empty text copies nothing).
    static bool copyTextToClipboard(const std::string& iText);
    // The last text copied ("" before any).
    static const std::string& ClipboardText();
    static void onEvent(const std::string& iEventName, const std::string& iExtra);
    static void toEmail(const std::string& iAddress, const std::string& iTitle,
                        const std::string& iUserId, const std::string& iLoginType);
    static void ToRate();
    static void gpSignInSilently();
    static void gpSignIn();
    static void gpSignOut();
    static void upLoadCloudData(const std::string& iText);
    static void loadCloudData();
    static void showAchievements();
    static void incrementAchievement(const std::string& iId);
    static void unlockAchievement(const std::string& iId);
    static void gotoFBHomePage();

    // The text of the last upload ("" before any); the desktop has no cloud service.
    static const std::string& LastUploadedCloudData();
    // The address the last toFacebook handed to the desktop, or logged headless.
    static const std::string& LastOpenedPage();
    static void Reset();

    // Whether an address may be opened: https with a host, no blanks or control characters.
    static bool IsOpenablePage(const std::string& iUrl);

    // The achievement ids unlocked in this run, each once, in order (the desktop's game service).
    static const std::vector<std::string>& UnlockedAchievements();
    static void ClearUnlockedAchievements();
};

}  // namespace hx
