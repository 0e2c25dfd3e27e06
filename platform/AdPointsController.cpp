/*
 * Runs the one-time action of each ad guide point and records in the player's save that it is
 * done. TriggerAdPoint asks IsPointActivated first, then acts on a panel or raises an event, and
 * ends in SavePoint. Two of the points also mark a companion point, which keeps that companion
 * from acting later. The controller holds no progress of its own, so replacing the instance loses
 * nothing.
 */
#include "platform/AdPointsController.h"

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/UIMgr.h"
#include "core/WaitTimeManager.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/UIBonusPercent.h"
#include "merge/UIMergeLayer.h"
#include "ui/UIWeakGuideClick.h"

namespace hx {

std::unique_ptr<AdPointsController> AdPointsController::instance_;

namespace {

// Returned by reference, so changes made by SavePoint land in the player record itself.
std::vector<AdArchiveInfo>& Archive() {
    return GameDataManager::Instance().GetGameData().playerInfo.AdPointArchive;
}

}  // namespace

AdPointsController& AdPointsController::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<AdPointsController>();
    }
    return *instance_;
}

// Takes ownership and destroys the previous controller. After a null one, the next Instance() call
// makes a fresh controller.
void AdPointsController::SetInstance(std::unique_ptr<AdPointsController> iInstance) {
    instance_ = std::move(iInstance);
}

void AdPointsController::ResetInstance() {
    instance_.reset();
}

// The result points into the list and is good only until the list grows, which the push_back in
// SavePoint can cause.
AdArchiveInfo* AdPointsController::GetAdPointArchive(std::vector<AdArchiveInfo>& iList,
                                                     EAdPointType iType) {
    for (AdArchiveInfo& info : iList) {
        if (info.type == static_cast<int>(iType)) {
            return &info;
        }
    }
    return nullptr;
}

bool AdPointsController::IsPointActivated(EAdPointType iType) const {
    const AdArchiveInfo* info = GetAdPointArchive(Archive(), iType);
    // No entry and an entry that is not archived both mean the point is still to be done.
    return info != nullptr && info->isArchived;
}

void AdPointsController::SavePoint(EAdPointType iType) {
    std::vector<AdArchiveInfo>& archive = Archive();
    if (AdArchiveInfo* info = GetAdPointArchive(archive, iType)) {
        info->isArchived = true;
        return;
    }
    AdArchiveInfo info;
    info.type = static_cast<int>(iType);
    info.isArchived = true;
    archive.push_back(info);
}

// An action whose panel is not open is skipped, but the point is marked all the same and will not
// be tried again.
void AdPointsController::TriggerAdPoint(EAdPointType iType) {
    if (IsPointActivated(iType)) {
        return;
    }
    switch (iType) {
        case EAdPointType::AccelerateClick:
            if (auto* hand = UIMgr::GetPanel<UIWeakGuideClick>()) {
                hand->HideWeakGuide();
            }
            // A later trigger of Accelerate then stops at the check above.
            SavePoint(EAdPointType::Accelerate);
            break;
        case EAdPointType::SuperBuilder:
            // Only the event waits two seconds; the mark is set at once at the end of this method,
            // so a second trigger in between does nothing. The callback captures nothing and does
            // not need this controller.
            WaitTimeManager::WaitTime(2.0f, [] {
                EventListenerManager::Instance().Trigger(ListenerType::OnGuidConditionEvent,
                                                         {EventArg("superbuilder")});
            });
            break;
        case EAdPointType::GoldenBox:
            if (auto* board = UIMgr::GetPanel<UIMergeLayer>()) {
                board->UnlockGoldBox();
            }
            break;
        case EAdPointType::BoxShopClick:
            if (auto* hand = UIMgr::GetPanel<UIWeakGuideClick>()) {
                hand->HideWeakGuide();
            }
            break;
        case EAdPointType::BoxOpened:
            if (auto* hand = UIMgr::GetPanel<UIWeakGuideClick>()) {
                hand->HideWeakGuide();
            }
            SavePoint(EAdPointType::BoxShop);
            break;
        case EAdPointType::AirDrop:
            if (auto* balloon = UIMgr::GetPanel<UIBonusPercent>()) {
                balloon->UnlockBonus();
            }
            break;
        case EAdPointType::Accelerate:
        case EAdPointType::BoxShop:
            // These points only keep their mark: the shop button is not in the game yet, and
            // reaching Accelerate asks nothing of the speed-up panel.
            break;
        // Points without an action, such as Offline, MergeShop and ResDrop, are only marked.
        default:
            break;
    }
    // Every case leaves by break and not by return, so that this mark is reached.
    SavePoint(iType);
}

}  // namespace hx
