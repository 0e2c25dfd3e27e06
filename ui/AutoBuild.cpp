/*
 * Claims the next build step of the current house without a tap. Update counts frame time and
 * calls ClaimNextStep about once a second, which checks that the step can be reserved and paid
 * before it hands it to ArchivementMgr. Install puts the component on an object of its own that
 * outlives a reload.
 */
#include "ui/AutoBuild.h"

#include "core/EventListenerManager.h"
#include "core/NumberUtil.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "progression/ArchivementMgr.h"
#include "world/HouseController.h"

namespace hx {

AutoBuild* AutoBuild::Install() {
    if (!Enabled) {
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::Current();
    if (scene == nullptr) {
        return nullptr;
    }
    engine::GameObject* go = scene->CreateObject("#AutoBuild#");
    go->SetSurvivesReload(true);
    return go->AddComponent<AutoBuild>();
}

bool AutoBuild::ClaimNextStep() {
    // The build card's own claim, tried only when it would succeed so no tip is shown.
    const int id = ArchivementMgr::GetFirstCanArchiveID(HouseController::GetCurrentHouseId());
    const auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(id);
    // The null test stands first because the cost is worked out from the row; a true result of
    // WhyCannotReserve means refusal.
    if (row == nullptr || ArchivementMgr::IsArchived(id) || ArchivementMgr::WhyCannotReserve(id)) {
        return false;
    }
    GameData& data = GameDataManager::Instance().GetGameData();
    const std::string cost = data.GetFinalBuildCost(*row);
    if (NumberUtil::CmpBigInt(data.playerInfo.GetGold(), cost) < 0) {
        return false;
    }
    bool claimed = false;
    ArchivementMgr::ArchiveAward(cost, id, [&claimed](bool iOk) { claimed = iOk; });
    if (claimed) {
        EventListenerManager::Instance().Trigger("OnPlayerStartWork");
    }
    return claimed;
}

void AutoBuild::Update() {
    _elapsed += GetScene()->GetTime().DeltaTime();
    if (_elapsed < 1.0f) {
        return;
    }
    // Set to zero, not lowered by one: a frame of 2.5 s gives one try and the rest is dropped.
    _elapsed = 0.0f;
    ClaimNextStep();
}

}  // namespace hx
