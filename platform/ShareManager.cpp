#include "platform/ShareManager.h"

#include "core/GameLog.h"
#include "engine/json/JsonText.h"
#include "net/ServerUtil.h"
#include "platform/QelSdk.h"

namespace hx {

namespace {

// The configuration as an object: the value itself, or the JSON text it holds.
engine::json::Document ConfigObject(const engine::json::Document& iValue) {
    if (iValue.is_object()) {
        return iValue;
    }
    engine::json::Document parsed;
    if (iValue.is_string() && engine::json::JsonText::Parse(iValue.get<std::string>(), parsed) &&
        parsed.is_object()) {
        return parsed;
    }
    return engine::json::Document();
}

}  // namespace

std::string ShareManager::DefaultText() {
    return "I couldn't stop playing this game. Come and join me!  " + shareLink;
}

std::string ShareManager::getShareLink(int iKind, int iId) {
    const std::optional<engine::json::Document> value =
        ServerUtil::GetGlobalConfigByKey("shareConfig");
    if (!value) {
        GameLog::Error("ShareManager", "ShareManager.getShareLink get abtest config failed");
        return DefaultText();
    }
    const engine::json::Document config = ConfigObject(*value);
    static const char* const kMembers[] = {"worker", "builder", "build"};
    const std::string member = iKind >= 0 && iKind <= 2 ? kMembers[iKind] : "";
    const std::string id = std::to_string(iId);
    std::string result = DefaultText();
    if (!member.empty() && config.is_object()) {
        const auto texts = config.find(member);
        if (texts != config.end() && texts->is_object()) {
            const auto text = texts->find(id);
            if (text != texts->end() && text->is_string()) {
                result = text->get<std::string>();
            }
        }
    }
    QelSdkEvent payload;
    payload.type = member.empty() ? std::string() : member + id;
    QelSdk::logEvent("start_custom_share", payload);
    return result;
}

}  // namespace hx
