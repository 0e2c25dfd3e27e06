/*
 * Gathers the stateless helpers behind the event buttons: finding views and records, building
 * sprite names and opening the welcome panel. Records are read from the loaded game's player data
 * at each call, so each helper that reads them also handles the case of no game.
 */
#include "progression/EventViews.h"

#include <memory>
#include <string_view>

#include "core/Format.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "ui/UIUndergroundWorldEvent.h"

namespace hx::EventViews {

// Counterpart of Bind for plain objects, which are taken directly instead of through a component.
// The handle stays unset when the name is not found.
void BindObject(engine::GameObject& iRoot, const std::string& iName,
                engine::Handle<engine::GameObject>& ioView) {
    if (ioView.Get() != nullptr) {
        return;
    }
    if (engine::Transform* t = FindDeep(iRoot.GetTransform(), iName)) {
        ioView = &t->GetGameObject();
    }
}

EventDataInfo* FindRecord(const std::string& iKey) {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return nullptr;
    }
    auto found = data->playerInfo.EventDatas.find(iKey);
    // Points into the player's own container, so it is valid only while that entry exists; hold
    // the key rather than the pointer.
    return found != data->playerInfo.EventDatas.end() ? &found->second : nullptr;
}

bool EventsLocked() {
    GameData* data = GameDataManager::Instance().FindGameData();
    // Reaching the level is enough: with an unlock level of 10, level 9 is locked and level 10 is
    // not.
    return data == nullptr ||
           data->playerInfo.UserLevel() < ConstValue::GetUnlockLevel(FuncUnLockType::Event);
}

bool HasHouse(const EventDataInfo& iRecord) {
    return EntityData_HouseCfgMgr::Instance().GetDataByID(iRecord.RelatedId) != nullptr;
}

std::string HouseSprite(int iHouseId, const std::string& iWeather) {
    return Format("Event{0}_{1}", iHouseId, iWeather);
}

std::string IconSprite(int iRelatedId) {
    return Format("EventIcon{0}", iRelatedId);
}

void EnsureSprite(const std::string& iSprite) {
    if (iSprite.empty()) {
        return;
    }
    // For "Texture/Island/a" the prefix is 8 characters long and the next slash is at 14, so the 6
    // characters "Island" are the folder. "Texture/a" has no second slash and keeps "Event".
    std::string folder = "Event";
    constexpr std::string_view kPrefix = "Texture/";
    if (iSprite.starts_with(kPrefix)) {
        const std::size_t end = iSprite.find('/', kPrefix.size());
        if (end != std::string::npos) {
            folder = iSprite.substr(kPrefix.size(), end - kPrefix.size());
        }
    }
    UIHelp::EnsureSprites(folder, iSprite);
}

void OpenWelcome(const EventDataInfo& iRecord) {
    auto data = std::make_shared<UIUndergroundWorldEventData>();
    data->eventId = iRecord.ID;
    data->startTime = iRecord.BeginTime;
    data->relatedId = iRecord.RelatedId;
    UIMgr::OpenPanel(UIUndergroundWorldEvent::NAME, data, PanelLevel::PopUI);
}

}  // namespace hx::EventViews
