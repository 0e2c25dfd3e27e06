#include "net/FriendIsland.h"

#include "core/LoadingController.h"
#include "net/SocialContactManager.h"

namespace hx {

namespace {
bool loading = false;
}  // namespace

bool FriendIsland::Load(const std::string& iPlatformUid, std::function<void()> iDone) {
    // The island itself is built by the visit of the social manager (wired once it lands).
    (void)iDone;
    return SocialContactManager::Instance().GetFriendSnsDataByPlatformUid(iPlatformUid) != nullptr;
}

bool FriendIsland::IsLoading() {
    return loading;
}

void FriendIsland::SetLoading(bool iLoading) {
    loading = iLoading;
}

void FriendIsland::GoHome() {
    LoadingController::Instance().LoadingHouse(true, nullptr);
}

bool FriendIsland::Water() {
    return false;
}

std::optional<std::vector<std::string>> FriendIsland::Steal() {
    return std::nullopt;
}

}  // namespace hx
