/*
 * Decides whether an interstitial may be shown and keeps the counts of rewarded videos. The
 * instance caches the remote configuration and the placement counters, while the minutes and video
 * totals live in the player record. addRewardNoAdTime raises the minutes that isTypeEnable
 * compares with the configured threshold, and rewardAdShowed sets them back to zero. Testing has a
 * side effect: a test that gets past the purchase and time checks moves the placement's counter.
 */
#include "platform/AdManager.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "core/NumberUtil.h"
#include "core/TimeUtil.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "net/ServerUtil.h"
#include "platform/QelSdk.h"

namespace hx {

namespace {

// A local static is built on first use, so the order in which globals are initialised does not
// matter.
std::unique_ptr<AdManager>& Held() {
    static std::unique_ptr<AdManager> held;
    return held;
}

// The integer member of the configuration, or none when it is missing or not an integer.
std::optional<long long> IntMember(const engine::json::Document& iConfig, const std::string& iKey) {
    auto it = iConfig.find(iKey);
    if (it == iConfig.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    return it->get<long long>();
}

}  // namespace

// The remote values are read once per instance, so a later change shows only after ResetInstance.
// A missing or mistyped entry leaves the default: without an interstitial configuration every test
// fails.
AdManager::AdManager() {
    if (auto entry = ServerUtil::GetRemoteConfigByCfgId(ERemoteCfg::Interstitial)) {
        auto config = entry->find("config");
        if (config != entry->end() && config->is_object()) {
            interstitialConfig = *config;
        }
    }
    if (auto value = ServerUtil::GetGlobalConfigByKey("userValueCount")) {
        if (value->is_number_integer()) {
            // Clamped before narrowing, since the value may not fit an int: 3000000000 becomes
            // 2147483647.
            userValueCount = static_cast<int>(
                std::clamp<long long>(value->get<long long>(), std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
        } else if (value->is_string() && NumberUtil::IsNumeric(value->get<std::string>())) {
            userValueCount =
                static_cast<int>(NumberUtil::ConvertToNumber(value->get<std::string>()));
        }
    }
}

bool AdManager::isUserHighValue() const {
    // Strictly more than the threshold: with 20, the 21st video makes the difference.
    return GameDataManager::Instance().GetGameData().playerInfo.TotalAdCount > userValueCount;
}

bool AdManager::isNoRewardAdUser() const {
    const PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    // The key is the login day minus one, as in rewardAdShowed; both must use the same key or
    // today's videos are not found.
    auto it = player.RewardAdRecord.find(player.KeepLoginDays - 1);
    return it == player.RewardAdRecord.end() || it->second <= 0;
}

AdManager& AdManager::Instance() {
    if (!Held()) {
        Held().reset(new AdManager());
    }
    return *Held();
}

// This also drops the placement counters, and references from an earlier Instance() call are no
// longer valid.
void AdManager::ResetInstance() {
    Held().reset();
}

void AdManager::addRewardNoAdTime() {
    int& minutes = GameDataManager::Instance().GetGameData().playerInfo.RewardNoAdTime;
    // Stops at the largest int, as signed overflow is undefined.
    if (minutes < std::numeric_limits<int>::max()) {
        minutes += 1;
    }
}

// Calling isShowInterstitial and then showInterstitial for one occasion counts it twice, because
// both run this test.
bool AdManager::isTypeEnable(const std::string& iType) {
    if (!interstitialConfig) {
        return false;
    }
    const std::optional<long long> frequency = IntMember(*interstitialConfig, iType);
    const std::optional<long long> cumulTime = IntMember(*interstitialConfig, "cumulTime");
    if (!frequency || !cumulTime) {
        return false;
    }
    const PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    // With a cumulTime of 5, four minutes fail and five pass. Returning here leaves the counters
    // untouched.
    if (!player.PurchaseRecord.empty() || player.RewardNoAdTime < *cumulTime) {
        return false;
    }
    long long count = 0;
    if (iType == InterstitialType::levelUp) {
        count = ++levelUpCount;
    } else if (iType == InterstitialType::closeWorkerList) {
        count = ++closeWorkerListCount;
    } else if (iType == InterstitialType::closeNewWorkUI) {
        count = ++closeNewWorkUICount;
    }
    // Zero switches the placement off and must be caught before the remainder below, which would
    // divide by zero. The counter has moved by then.
    if (*frequency == 0) {
        return false;
    }
    // With a frequency of 3, requests 1 and 2 fail, 3 passes, and the next to pass is 6.
    return count % *frequency == 0;
}

void AdManager::showInterstitial(const std::string& iType, std::function<void(bool)> iListener) {
    if (!isTypeEnable(iType)) {
        return;
    }
    QelSdkEvent event;
    event.type = iType;
    QelSdk::logEvent("show_interstitial_start", event);
    // Both callbacks hold their own copies of the listener and event, so they may run after this
    // method has returned.
    QelSdk::showInterstitial(
        [iListener, event] {
            if (iListener) {
                iListener(true);
            }
            QelSdk::logEvent("show_interstitial_success", event);
        },
        [iListener] {
            if (iListener) {
                iListener(false);
            }
        });
}

void AdManager::rewardAdShowed() {
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    player.RewardNoAdTime = 0;
    player.TotalAdCount += 1;
    // Sent at the 16th video and again at each later one, while the first-day milestones below are
    // sent at exact counts.
    if (player.TotalAdCount > 15) {
        QelSdk::logEvent("ad_impCount_15");
    }
    const int day = player.KeepLoginDays - 1;
    auto it = player.RewardAdRecord.find(day);
    if (it != player.RewardAdRecord.end()) {
        it->second += 1;
        if (it->second > 5) {
            QelSdk::logEvent("ad_daily_impCount_5");
        }
    } else {
        player.RewardAdRecord[day] = 1;
    }
    // FirstLoginUtcAdCount grows only while this same-day test holds; afterwards it stands still
    // and its milestones can no longer be reached.
    if (TimeUtil::isUtcOneDay(player.FirstLoginUtcTime(), TimeUtil::GetTimeStamp(true))) {
        player.FirstLoginUtcAdCount += 1;
        switch (player.FirstLoginUtcAdCount) {
            case 12:
                QelSdk::logEvent("vd_rewardvideoshow_12_1D");
                break;
            case 18:
                QelSdk::logEvent("vd_rewardvideoshow_18_1D");
                break;
            case 25:
                QelSdk::logEvent("vd_rewardvideoshow_25_1D");
                break;
            default:
                break;
        }
    }
}

}  // namespace hx
