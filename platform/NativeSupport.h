// The device bridge as far as the game uses it so far: the install media source ("Organic":
// the desktop game is not installed through a campaign), the client version, the inviter of
// the install link (none on the desktop), the push token (a fixed placeholder without a phone
// host) and the hand-over of the cloud text for upload. The desktop has no cloud service; the
// last uploaded text is kept so the platform host (and tests) can take it.
#pragma once

#include <string>

namespace hx {

class NativeSupport {
  public:
    static std::string getUserMediaSource();
    static int getClientVersionCode();
    static std::string getClientVersion();
    static std::string getLinkInviterId();
    static std::string getFirebaseToken();
    static void upLoadCloudData(const std::string& iText);
    // The text of the last upload ("" before any).
    static const std::string& LastUploadedCloudData();
    static void Reset();
};

}  // namespace hx
