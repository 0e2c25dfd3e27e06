/*
 * Hands out guest cards, levels special guests up with shards and announces worker boosts. Save
 * data is changed directly, while workers and panels learn of changes through
 * EventListenerManager. The speed-up flag is shared static state, written before its event goes
 * out so that listeners already read the new value.
 */
#include "workers/BuffController.h"

#include <algorithm>
#include <vector>

#include "core/RewardWeight.h"
#include "core/UIHelp.h"
#include "data/config/EntityData_CardCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/RewardDropInfo.h"
#include "economy/RewardController.h"
#include "merge/MergeController.h"

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpbyCoinCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/SpecialGuestInfo.h"

namespace hx {

int BuffController::GetRandomCardId() {
    std::vector<RewardWeight> weights;
    for (const auto& [id, row] : EntityData_CardCfgMgr::Instance().Dict()) {
        weights.push_back(RewardWeight{row->ID, row->PropWeight});
    }
    return UIHelp::RandomIndex(0, weights);
}

// Cards 1 to 9 count down from the player's highest item, with the lowest item as floor: with top
// 1010 and minimum 1001, card 3 gives 1007, and with top 1005 card 9 would give 996 and is raised
// to 1001. GuestCard::WorkerIdFor does the same sum for display, so the two must stay in step.
void BuffController::SendCard(int iId) {
    if (iId >= 1 && iId <= 9) {
        const int top = GameDataManager::Instance().GetGameData().playerInfo.MaxItemId();
        MergeController::GiveBoxItem(std::max(top - iId, ConstValue::GetMinItem()),
                                     BOXType::Normal);
        return;
    }
    RewardDropInfo card;
    card.entity_id = iId;
    card.num = "1";
    card.type = RewardType::SpecialGuest;
    RewardController::SendReward(card, "card");
}

void BuffController::AwakeAllWorkers() {
    // Without a slot index every resting worker wakes (each normal worker takes the call as its
    // own slot's).
    EventListenerManager::Instance().Trigger(ListenerType::OnResumeRestWork);
}

bool BuffController::UseShard(int iGuestId) {
    auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iGuestId);
    GuestInfo* guest = row != nullptr ? SpecialGuestInfo::GetDataById(iGuestId) : nullptr;
    if (guest == nullptr) {
        return false;
    }
    // A locked guest counts as level 0, whatever ExpLevel holds, so the search below finds its
    // level 1 row and unlocking costs that row's shards.
    const int level = guest->Lock() ? 0 : guest->ExpLevel();
    std::shared_ptr<EntityData_SpecialGuestLvlUpbyCoinCfg> next;
    for (const auto& [id, step] : EntityData_SpecialGuestLvlUpbyCoinCfgMgr::Instance().Dict()) {
        if (step->ProduceType == row->ProduceType && step->Level == level + 1) {
            next = step;
            break;
        }
    }
    // Exactly enough shards pass. Nothing has been written up to here, which keeps a refusal free
    // of side effects.
    if (next == nullptr || guest->Shard() < next->Cost) {
        return false;  // at the highest level, or not enough shards
    }
    // With 25 shards and a cost of 20, 5 remain. Cost, level and star are all stored before the
    // events, so listeners see the finished state.
    guest->Shard(guest->Shard() - next->Cost);
    if (guest->Lock()) {
        guest->Lock(false);
        guest->ExpLevel(1);
        guest->Star(1);
        EventListenerManager::Instance().Trigger(ListenerType::OnGetNewSpecialGuest,
                                                 {EventArg(iGuestId)});
    } else {
        guest->ExpLevel(level + 1);
        guest->Star(next->Star);
    }
    EventListenerManager::Instance().Trigger(ListenerType::OnLevelUpNewSpecialGuest,
                                             {EventArg(iGuestId)});
    return true;
}

void BuffController::StartSpeedUp() {
    s_speedUp = true;
    EventListenerManager::Instance().Trigger(
        "OnManSpeedUp",
        {EventArg(ConstValue::WORK_SPEEDUP_RATE), EventArg(ConstValue::WORK_CRITICAL_RATE)});
}

void BuffController::EndSpeedUp() {
    s_speedUp = false;
    // The end event carries one argument where the start event carries two, so a listener must not
    // count on a critical rate being there.
    EventListenerManager::Instance().Trigger("OnManSpeedUp", {EventArg(1.0f)});
}

}  // namespace hx
