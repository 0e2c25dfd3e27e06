// The device bridge as far as the saved state needs it: the install media source, the client
// version code, and the hand-over of the cloud text for upload. On the desktop there is no
// install media source and no cloud service; the last uploaded text is kept so the platform
// host (and tests) can take it.
#pragma once

#include <string>

namespace hx {

class NativeSupport {
  public:
    static std::string getUserMediaSource();
    static int getClientVersionCode();
    static void upLoadCloudData(const std::string& iText);
    // The text of the last upload ("" before any).
    static const std::string& LastUploadedCloudData();
    static void Reset();
};

}  // namespace hx
