/*
 * Implements the buttons of the event scene: each binds its button in Start and registers its
 * click there. The collect button also runs a routine that looks up the newest house every few
 * seconds and greys its graphics by what waits there. The mission button has no timer: it checks
 * its badge once at the start and again on two bus events, which it must leave in OnDestroy.
 */
#include "progression/EventSceneBtns.h"

#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_EventRewardCfgMgr.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/QelSdk.h"
#include "progression/EventViews.h"
#include "progression/UIEventRankLayerData.h"
#include "progression/UIEventRewardLayer.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

// The own button when the field is unset.
void BindOwnButton(engine::Component& iOwner, engine::Handle<engine::ui::Button>& ioButton) {
    // A button set by the template wins. The handle stays unset when the object has no button
    // component either.
    if (ioButton.Get() == nullptr) {
        if (auto* own = iOwner.GetGameObject()->GetComponent<engine::ui::Button>()) {
            ioButton = own;
        }
    }
}

// The record of the newest house (the running event's house record in the event scene).
HouseInfo* NewestHouseInfo() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    return house != nullptr ? HouseController::GetHouseInfo(house->HouseId, true) : nullptr;
}

// Every image and text of the tree, with the texts' own colours.
void CollectGraphics(engine::Transform& iRoot,
                     std::vector<engine::Handle<engine::ui::Image>>& oImages,
                     std::vector<std::pair<engine::Handle<engine::ui::Text>, glm::vec4>>& oTexts) {
    // The root is included, so graphics on the button object itself are greyed with those of its
    // children.
    engine::GameObject& object = iRoot.GetGameObject();
    if (auto* image = object.GetComponent<engine::ui::Image>()) {
        oImages.emplace_back(image);
    }
    if (auto* text = object.GetComponent<engine::ui::Text>()) {
        // The colour is read at this moment and later restored by SetGrey, so the collection has
        // to run while the texts still have their own colours.
        oTexts.emplace_back(text, text->Colour());
    }
    for (std::size_t i = 0; i < iRoot.ChildCount(); ++i) {
        if (engine::Transform* child = iRoot.GetChild(i)) {
            CollectGraphics(*child, oImages, oTexts);
        }
    }
}

// The colour's grey of the same lightness.
glm::vec4 Grey(const glm::vec4& iColour) {
    // The weights add up to 1, so white stays white and black stays black. For example (1, 0.5, 0)
    // gives 0.3 + 0.295 + 0 = 0.595 in all three channels; alpha is kept.
    const float l = 0.3f * iColour.r + 0.59f * iColour.g + 0.11f * iColour.b;
    return glm::vec4(l, l, l, iColour.a);
}

}  // namespace

// Collect-all.

void EventCollectBtn::Start() {
    BindOwnButton(*this, Btn);
    UIHelp::OnBtnClick(Btn.Get(), [this] { OnClick(); });
    _houseInfo = NewestHouseInfo();
    // Must come before the routine starts: its first UpdateUI may grey the texts, and a grey
    // collected as a text's own colour could not be undone.
    CollectGraphics(GetGameObject()->GetTransform(), _images, _texts);
    StartRoutine(UpdateEvery5Seconds());
}

// Refreshes first and waits afterwards, so the button does not have to wait out the first interval
// for its state. The loop has no end of its own.
engine::Routine EventCollectBtn::UpdateEvery5Seconds() {
    while (true) {
        UpdateUI();
        co_await engine::Seconds{kRefreshSeconds};
    }
}

void EventCollectBtn::UpdateUI() {
    // Looked up at each refresh, so the record that houseInfo() returns is the one found by the
    // latest refresh.
    _houseInfo = NewestHouseInfo();
    if (_houseInfo == nullptr) {
        SetGrey(true);
        return;
    }
    HarvestPointsInfo& harvest = _houseInfo->GetHarvestPointsInfo();
    // Grey while nothing waits: neither gold nor the material the guests make.
    SetGrey(NumberUtil::CmpBigInt(harvest.GetHouseGold(), "0") <= 0 &&
            harvest.GetHouseMaterial() <= 0);
}

// Changes the look alone: a grey button still takes clicks, and OnClick then answers with a tip.
void EventCollectBtn::SetGrey(bool iGrey) {
    gray = iGrey;
    for (const auto& handle : _images) {
        if (engine::ui::Image* image = handle.Get()) {
            image->SetGrey(iGrey);
        }
    }
    for (const auto& [handle, colour] : _texts) {
        if (engine::ui::Text* text = handle.Get()) {
            // Computed from the recorded colour, not from the text's present one, so repeated
            // calls do not darken or drift.
            text->SetColour(iGrey ? Grey(colour) : colour);
        }
    }
}

void EventCollectBtn::OnClick() {
    // Looked up again: the house may have been reloaded since the start.
    HouseInfo* house = NewestHouseInfo();
    // HarvestHouse fills this in and returns the gold as a string. Without a house the gold is "0"
    // and the material 0, which ends in the tip that nothing waits.
    int material = 0;
    const std::string gold =
        house != nullptr ? house->GetHarvestPointsInfo().HarvestHouse(material) : "0";
    const bool anyGold = NumberUtil::CmpBigInt(gold, "0") > 0;
    // The harvest restarts every point's clock: what the guests made of material is paid too,
    // or it would be lost.
    UIHelp::AddMaterial(material);
    // Gold decides the tip. With gold "0" and 3 material, the material is paid and neither tip is
    // shown here; with both at zero the "UITexts_B_80" text appears.
    if (anyGold) {
        UIHelp::AddCoin(gold, "UIOffLineLayer", true);
        UIHelp::ShowTip(PopTipsType::AddCoins, NumberUtil::UnitFormat(gold), -30.0f);
    } else if (material <= 0) {
        UIHelp::ShowTip(Localization::Instance().Get("UITexts_B_80"), -30.0f);
    }
    QelSdk::logEvent("event_collect_all_click");
    // Greys the emptied button now rather than at the next refresh, up to 5 seconds later.
    UpdateUI();
}

// Ranking.

void EventRankBtn::Start() {
    BindOwnButton(*this, Btn);
    // Outside the event scene no click handler is registered, so OnClick can rely on a current
    // event key.
    if (BuildingManager::Instance().isEventScene && Btn.Get() != nullptr) {
        UIHelp::OnBtnClick(Btn.Get(), [this] { OnClick(); });
    }
}

void EventRankBtn::OnClick() {
    QelSdk::logEvent("event_rank_click");
    auto data = std::make_shared<UIEventRankLayerData>();
    data->EventKey = BuildingManager::Instance().CurEventKey;
    UIMgr::OpenPanel(UIEventRankLayerData::kPanelName, data, PanelLevel::PopUI);
}

// Task.

void EventTaskBtn::Start() {
    BindOwnButton(*this, Btn);
    // The empty handler still registers the tap with UIHelp, but nothing opens and nothing is
    // logged.
    UIHelp::OnBtnClick(Btn.Get(), [] {});
}

// Floor missions.

void BtnEventQuest::Start() {
    BindOwnButton(*this, button);
    EventViews::BindObject(*GetGameObject(), "redPoint", redPoint);
    UIHelp::OnBtnClick(button.Get(), [this] { OnClick(); });
    // The events below report later changes; a mission that is already claimable needs this first
    // check.
    CheckRedPoint();
    EventListenerManager& bus = EventListenerManager::Instance();
    // Both callbacks capture this and are registered under it as the owner, so the single removal
    // in OnDestroy takes them both off before the component goes.
    bus.AddEventListener(ListenerType::OnStepFinished, this, [this] { CheckRedPoint(); });
    bus.AddEventListener(ListenerType::OnEventQuestClaimed, this, [this] { CheckRedPoint(); });
}

void BtnEventQuest::OnDestroy() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

// A row counts as claimed when its ID is in the record's EventQuest. On floor 12, an unclaimed row
// with Condition 10 gives true and one with Condition 15 does not; Condition 12 is reached as
// well. The first match ends the search, and without a current event record the answer is false.
bool BtnEventQuest::CanEventItemClaim() {
    GameData* data = GameDataManager::Instance().FindGameData();
    EventDataInfo* record = data != nullptr ? data->playerInfo.GetCurEventData() : nullptr;
    if (record == nullptr) {
        return false;
    }
    const int floor = EventDataInfo::GetCurEventFloor();
    for (const auto& [id, row] : EntityData_EventRewardCfgMgr::Instance().Dict()) {
        if (row != nullptr && !record->EventQuest.contains(row->ID) && row->Condition <= floor) {
            return true;
        }
    }
    return false;
}

void BtnEventQuest::CheckRedPoint() {
    if (engine::GameObject* point = redPoint.Get()) {
        point->SetActive(CanEventItemClaim());
    }
}

void BtnEventQuest::OnClick() {
    const BuildingManager& building = BuildingManager::Instance();
    // The panel's data object is passed on with nothing set in it, so the event key travels
    // through this static member and has to be written before the panel opens.
    UIEventRewardLayer::eventKey =
        EventDataInfo::GenerateEventKey(building.CurEventID, building.CurEventStartTime);
    UIMgr::OpenPanel(UIEventRewardLayer::NAME, std::make_shared<UIEventRewardLayerData>(),
                     PanelLevel::Common);
    QelSdk::logEvent("event_reward_click");
}

}  // namespace hx
