/*
 * Answers the platform queries with fixed values and keeps the last uploaded cloud text in memory,
 * where each upload replaces the one before.
 */
#include "platform/NativeSupport.h"

namespace hx {

namespace {
std::string& LastUpload() {
    static std::string text;
    return text;
}
}  // namespace

std::string NativeSupport::getUserMediaSource() {
    return "Organic";
}

std::string NativeSupport::getClientVersion() {
    return "100";
}

std::string NativeSupport::getLinkInviterId() {
    return "";
}

std::string NativeSupport::getFirebaseToken() {
    // No phone host gives a push token here.
    return "000000";
}

int NativeSupport::getClientVersionCode() {
    return 100;
}

void NativeSupport::upLoadCloudData(const std::string& iText) {
    LastUpload() = iText;
}

// Returns a reference to the stored text itself, so a later upload or Reset changes what the
// caller sees.
const std::string& NativeSupport::LastUploadedCloudData() {
    return LastUpload();
}

void NativeSupport::Reset() {
    LastUpload().clear();
}

}  // namespace hx
