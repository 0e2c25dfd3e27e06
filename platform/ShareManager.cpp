#include "platform/ShareManager.h"

#include "core/Format.h"
#include "core/GameLog.h"
#include "net/ServerUtil.h"
#include "platform/QelSdk.h"

namespace hx {

std::string ShareManager::getShareLink(int iKind, int iId) {
    static const char* const kKeys[] = {"worker", "builder", "build"};
    const std::string key = iKind >= 0 && iKind <= 2 ? kKeys[iKind] : "worker";
    QelSdkEvent payload;
    payload.type = key + std::to_string(iId);
    QelSdk::logEvent("start_custom_share", payload);
    const std::optional<engine::json::Document> config =
        ServerUtil::GetGlobalConfigByKey("shareConfig");
    if (config && config->is_object()) {
        const auto text = config->find(key);
        if (text != config->end() && text->is_string()) {
            return FormatArgs(text->get<std::string>(), {std::to_string(iId)});
        }
    }
    GameLog::Info("ShareManager", "ShareManager.getShareLink get abtest config failed");
    return std::string("Build your own islands with me in Halvornix! ") + kShareLink;
}

}  // namespace hx
