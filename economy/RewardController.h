// Grants rewards by kind (gold, gems, tickets, ornaments, worker boxes, guest cards, bricks,
// skins, guest shards, profile icons, collection pieces), takes exploration costs back, grants
// ornaments and skins, and rolls the chance of the gift-pack offer. Single rewards of the
// kinds skin, shard and icon, and every purchased list, are then shown in the reward-list
// popup (which does not grant them again). It keeps no state; the random source is the
// earnings' (EarningController).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/save/EventRankSettlementRewardItem.h"
#include "data/save/RewardDropInfo.h"

namespace hx {

class RewardController {
  public:
    static RewardController& Instance();

    // Grants one reward; the source names the payer for the gold and gem effects. An amount
    // that is not a whole number skips the reward with an error line.
    static void SendReward(const RewardDropInfo& iReward, const std::string& iSource);
    // Grants every reward of the list (collections are only listed), then shows the list; with
    // a rank settlement, above every panel and with the event and the settled place.
    static void SendRewards(
        const std::vector<RewardDropInfo>& iRewards,
        const std::optional<EventRankSettlementRewardItem>& iRankItem = std::nullopt);
    // Takes an item back (exploration): tickets, gems, or seconds of income as gold; never
    // below zero. Returns what was taken ("0" when nothing).
    static std::string CostReward(const std::string& iItemId, const std::string& iAmount);
    static void SendOrnament(int iOrnamentId, bool iShowNew);
    static void ChangeSkinById(int iSkinId, bool iRaiseEvent);
    // Raises the gift-pack offer with the probability (0 to 1), drawn as a whole percent.
    static void TriggerGiftPackageProbability(float iProbability);

  private:
    // The effect of one reward; true when its kind opens the popup after a single grant.
    static bool Grant(const RewardDropInfo& iReward, const std::string& iSource);
    static void SendSkin(int iSkinId);
    static void OpenPopup(
        const std::vector<RewardDropInfo>& iRewards,
        const std::optional<EventRankSettlementRewardItem>& iRankItem = std::nullopt);
};

}  // namespace hx
