/*
 * Relays results from the bridge to one listener and fetches the host's platform texts. init()
 * registers this object with the bridge; from then on a result enters onCallback(), passes the
 * class and code checks and reaches mListener. The three text queries look the bridge up
 * themselves, so they do not depend on init().
 */
#include "platform/PlatformSdk.h"

#include <charconv>

#include "core/GameLog.h"
#include "platform/PlatformBridge.h"

namespace hx {

namespace {
constexpr const char* kTag = "PlatformSdk";
}

PlatformSdk& PlatformSdk::getInstance() {
    static PlatformSdk instance;
    return instance;
}

void PlatformSdk::init() {
    proxy = PlatformBridge::Instance();
    if (proxy == nullptr) {
        GameLog::Error(kTag, "init(): no bridge");
        return;
    }
    proxy->addCallback(this);
}

std::string PlatformSdk::getPlatformId() {
    PlatformBridge* bridge = PlatformBridge::Instance();
    return bridge != nullptr ? bridge->invoke(PLATFORM_CLASSNAME, "getPlatformId", {}) : "";
}

std::string PlatformSdk::getPlatformName() {
    PlatformBridge* bridge = PlatformBridge::Instance();
    return bridge != nullptr ? bridge->invoke(PLATFORM_CLASSNAME, "getPlatformName", {}) : "";
}

std::string PlatformSdk::getPlatformVersion() {
    PlatformBridge* bridge = PlatformBridge::Instance();
    return bridge != nullptr ? bridge->invoke(PLATFORM_CLASSNAME, "getPlatformVersion", {}) : "";
}

void PlatformSdk::onCallback(const std::map<std::string, std::string>& iDict) {
    auto cls = iDict.find("class");
    if (cls == iDict.end()) {
        GameLog::Warning(kTag, "onCallback(): a result without a class; dropped");
        return;
    }
    if (cls->second != PLATFORM_CLASSNAME) {
        GameLog::Warning(kTag, "onCallback(): a result of another class; dropped");
        return;
    }
    auto codeText = iDict.find("code");
    int code = 0;
    const std::string text = codeText != iDict.end() ? codeText->second : "";
    // from_chars skips no blanks and stops at the first character that is not a digit, hence the
    // test that it read to the end: "200" passes, "200x" and " 200" are dropped, as is a number
    // too large for int.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        GameLog::Warning(kTag, "onCallback(): a result whose code is not a number; dropped");
        return;
    }
    if (mListener == nullptr) {
        GameLog::Warning(kTag, "onCallback(): no listener for code " + std::to_string(code));
        return;
    }
    // The key has to match the host's spelling of it. A result without it still goes out, with an
    // empty message.
    auto msg = iDict.find("massage");
    mListener->onCallBack(code, msg != iDict.end() ? msg->second : "");
}

}  // namespace hx
