// The ad rules of the player record: the interstitial test of the three placements (the remote
// A/B configuration 5 gives the played minutes needed since the last rewarded video and each
// placement's frequency; a player who bought anything never sees one) and the counting of
// rewarded videos that were shown.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/json/Document.h"

namespace hx {

struct InterstitialType {
    static constexpr const char* levelUp = "levelUp";
    static constexpr const char* closeWorkerList = "closeWorkerList";
    static constexpr const char* closeNewWorkUI = "closeNewWorkUI";
};

class AdManager {
  public:
    // The manager, made on first use: the interstitial configuration is read then.
    static AdManager& Instance();
    static void ResetInstance();

    // After a completed rewarded video: the ad-free play time starts again, the total and the
    // day's counts grow, and the count milestones are logged.
    static void rewardAdShowed();
    // One more played minute without a rewarded video.
    static void addRewardNoAdTime();

    // Asks for an interstitial at the placement when the test passes ("show_interstitial_start"
    // then the SDK; "show_interstitial_success" once it was shown); the listener (may be null)
    // hears whether it was shown. Nothing at all when the test fails.
    void showInterstitial(const std::string& iType, std::function<void(bool)> iListener);
    // The interstitial test; a passing request counts towards its placement's frequency.
    bool isTypeEnable(const std::string& iType);
    bool isShowInterstitial(const std::string& iType) { return isTypeEnable(iType); }

    // More rewarded videos watched than the remote "userValueCount" (20 without it).
    bool isUserHighValue() const;
    // No rewarded video completed on this login day.
    bool isNoRewardAdUser() const;

    std::optional<engine::json::Document> interstitialConfig;
    int userValueCount = 20;
    int levelUpCount = 0;
    int closeWorkerListCount = 0;
    int closeNewWorkUICount = 0;

  private:
    AdManager();
};

}  // namespace hx
