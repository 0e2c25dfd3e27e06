/*
 * Forwards account requests to the host through the platform bridge and turns its text answers
 * into values. The class keeps no state of its own, and its calls go through one helper that copes
 * with a missing bridge.
 */
#include "platform/UserInterface.h"

#include "engine/json/Document.h"
#include "engine/json/JsonText.h"
#include "platform/PlatformBridge.h"
#include "platform/PlatformSdk.h"

namespace hx {

namespace {
std::string Call(const std::string& iClass, const std::string& iMethod,
                 const std::vector<BridgeArg>& iArgs) {
    PlatformBridge* bridge = PlatformBridge::Instance();
    // Without a bridge the answer is "", so the yes/no queries read false and the user id is
    // empty.
    return bridge != nullptr ? bridge->invoke(iClass, iMethod, iArgs) : "";
}
}  // namespace

UserInterface& UserInterface::getInstance() {
    static UserInterface instance;
    return instance;
}

void UserInterface::login() {
    Call(PlatformSdk::PLATFORM_CLASSNAME, "login", {});
}

void UserInterface::thirdLogin() {
    Call(PlatformSdk::PLATFORM_CLASSNAME, "thirdLogin", {});
}

bool UserInterface::isLogined() {
    return Call(PlatformSdk::PLATFORM_CLASSNAME, "isLogined", {}) == "true";
}

std::string UserInterface::getUserId() {
    return Call(PlatformSdk::PLATFORM_CLASSNAME, "getUserId", {});
}

bool UserInterface::isSupportFunction(const std::string& iFunctionName) {
    return Call(PlatformSdk::PLATFORM_CLASSNAME, "isSupportFunction", {BridgeArg(iFunctionName)}) ==
           "true";
}

void UserInterface::callFunction(const std::string& iFunctionName) {
    // Here the name is itself the method invoked on the activity; the overload below passes it as
    // an argument instead.
    Call(PlatformBridge::kCurrentActivity, iFunctionName, {});
}

void UserInterface::callFunction(const std::string& iFunctionName,
                                 const std::vector<std::string>& iArgs) {
    // The name must stay first: "submitData" with {"a", "b"} sends three arguments. An empty list
    // still sends the name alone.
    std::vector<BridgeArg> args{BridgeArg(iFunctionName)};
    for (const std::string& arg : iArgs) {
        args.emplace_back(arg);
    }
    Call(PlatformSdk::PLATFORM_CLASSNAME, "callFunction", args);
}

std::string UserInterface::SerializeDictionaryToJsonString(
    const std::map<std::string, std::string>& iMap) {
    // An empty map gives no text at all, not an empty JSON object.
    if (iMap.empty()) {
        return "";
    }
    engine::json::Document doc = engine::json::Document::object();
    for (const auto& [key, value] : iMap) {
        doc[key] = value;
    }
    return engine::json::JsonText::Write(doc);
}

}  // namespace hx
