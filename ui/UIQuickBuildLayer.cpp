#include "ui/UIQuickBuildLayer.h"

#include "core/EventListenerManager.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "progression/ArchivementMgr.h"
#include "tasks/Workbench.h"
#include "workers/WorkersFactory.h"
#include "world/CameraUtil.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

void UIQuickBuildLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    txt_cost = BindChild<engine::ui::Text>(root, "img_box/txt_cost");
    txt_state = BindChild<engine::ui::Text>(root, "img_box/txt_state");
    img_icon = BindChild<engine::ui::Image>(root, "img_box/img_icon");
    btn_build = BindChild<engine::ui::Button>(root, "img_box/btn_build");
    btn_close = BindChild<engine::ui::Button>(root, "img_box/btn_close");
}

void UIQuickBuildLayer::OnOpen(const UIDataPtr&) {
    UIHelp::OnBtnClick(btn_build.Get(), [this] { PressBuild(); });
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    EventListenerManager& bus = EventListenerManager::Instance();
    for (const char* name : {"OnGoldChange", "OnBuildStateChange", "OnStepIndexChanged"}) {
        bus.AddEventListener(name, this, [this] { Refresh(); });
    }
    Workbench::EnsureIconSprites();
    Refresh();
}

void UIQuickBuildLayer::OnClose() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

std::optional<std::string> UIQuickBuildLayer::WhyNot() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr || house->HouseInfo == nullptr || house->IsFinished()) {
        return "The house is finished";
    }
    if (WorkersFactory::Instance().Player.Get() == nullptr) {
        return "No builder on this island";
    }
    if (WorkersFactory::Instance().GetPlayerBuilding()) {
        return "The builder is at work";
    }
    const std::optional<std::string> need = ArchivementMgr::GetCurNeedGold();
    if (!need || HouseController::GetCurrentBuildingIndex() <= 0) {
        return "No build step left";
    }
    if (NumberUtil::CmpBigInt(GameDataManager::Instance().GetGameData().playerInfo.GetGold(),
                              *need) < 0) {
        return "Not enough gold";
    }
    return std::nullopt;
}

void UIQuickBuildLayer::Refresh() {
    const std::optional<std::string> need = ArchivementMgr::GetCurNeedGold();
    if (engine::ui::Text* cost = txt_cost.Get()) {
        cost->SetText(need ? "Next step: " + NumberUtil::UnitFormat(*need) + " gold"
                           : std::string("No build step left"));
    }
    const std::optional<std::string> why = WhyNot();
    if (engine::ui::Text* state = txt_state.Get()) {
        state->SetText(why ? *why : std::string("Ready to build"));
    }
    if (engine::ui::Button* build = btn_build.Get()) {
        build->SetInteractable(!why.has_value());
    }
    auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(
        ArchivementMgr::GetFirstCanArchiveID(HouseController::currentHouseId));
    if (engine::ui::Image* icon = img_icon.Get(); icon != nullptr && row != nullptr) {
        if (const std::string path = Workbench::IconPath(row->Icon); !path.empty()) {
            icon->SetSprite(path);
        }
    }
}

bool UIQuickBuildLayer::ClaimStep() {
    if (WhyNot()) {
        return false;
    }
    const int achievement = ArchivementMgr::GetFirstCanArchiveID(HouseController::currentHouseId);
    const std::string need = ArchivementMgr::GetCurNeedGold().value_or("0");
    bool claimed = false;
    UIHelp::CostCoin(need, [achievement, &claimed](bool iPaid) {
        if (!iPaid) {
            return;
        }
        claimed = true;
        WorkersFactory::Instance().StartBuilding();
        ArchivementMgr::ArchiveAward(achievement);
        EventListenerManager::Instance().Trigger("OnPlayerStartWork");
    });
    return claimed;
}

void UIQuickBuildLayer::PressBuild() {
    if (const std::optional<std::string> why = WhyNot()) {
        UIHelp::ShowTip(*why);
        Refresh();
        return;
    }
    ClaimStep();
    CloseSelf();
}

void UIQuickBuildLayer::PressClose() {
    // The sign's tap swung the camera to the builder: it swings back unless the builder works.
    if (!WorkersFactory::Instance().GetPlayerBuilding()) {
        if (engine::SceneCamera* camera = engine::SceneCamera::Main()) {
            CameraUtil::ResumeCamera(camera, 1.0f, engine::Ease::Linear);
        }
    }
    CloseSelf();
}

std::string UIQuickBuildLayer::CostText() const {
    const engine::ui::Text* t = txt_cost.Get();
    return t != nullptr ? t->GetText() : std::string();
}

std::string UIQuickBuildLayer::StateText() const {
    const engine::ui::Text* t = txt_state.Get();
    return t != nullptr ? t->GetText() : std::string();
}

bool UIQuickBuildLayer::BuildEnabled() const {
    const engine::ui::Button* b = btn_build.Get();
    return b != nullptr && b->IsInteractable();
}

}  // namespace hx
