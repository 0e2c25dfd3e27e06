/*
 * Takes the super-builder button through rounds of waiting and showing, and paints the rest
 * indicator from the save data. Update first counts Super.delta down with the button hidden, then
 * Super.age down while the bar shrinks, and SetDelta starts the next round. The rounds stand still
 * while isInGuide is set or the offer is open or loading, and the offer's close action starts a
 * new wait. LateUpdate works apart from this and raises the panel's sorting order while the
 * tutorial points at the button.
 */
#include "economy/UISuperBuilderBtnLayer.h"

#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_BuildingResStepReqCfg.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/UISuperBuilderLayer.h"
#include "economy/UISupervisorWorkLayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/QelSdk.h"
#include "progression/GuideManager.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

void UISuperBuilderBtnLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    img_restProgress = BindChild<engine::ui::Image>(root, "layer_rest/img_restProgress");
    img_resPoint = BindChild<engine::ui::Image>(root, "layer_rest/img_resPoint");
    if (auto* icon = BindChild<engine::ui::Image>(root, "layer_rest/img_restIcon")) {
        img_restIcon = icon->GetGameObject();
    }
    btn_superBuilder = BindChild<engine::ui::Button>(root, "btn_superBuilder");
    img_progress = BindChild<engine::ui::RectTransform>(root, "btn_superBuilder/img_progress");
    btn_supervisor = BindChild<engine::ui::Button>(root, "layer_rest/btn_supervisor");
    // The limits are set ahead of SetDelta so that the first wait already keeps to them.
    Super.maxAge = 25.0f;
    Super.minDelta = 150.0f;
    Super.maxDelta = 200.0f;
    Super.SetDelta();
    RefreshRest();
    isInGuide = !GuideManager::Instance().IsModuleStart(kGuideModule);
    ShowButton(false);
}

void UISuperBuilderBtnLayer::RegisterUIEvent() {
    EventListenerManager& bus = EventListenerManager::Instance();
    // The tutorial shows the button itself. With isInGuide set, Update returns early; otherwise a
    // wait still running would hide the button again in the next frame.
    bus.AddEventListener(ListenerType::OnGuideShowSuperBuildBtn, this, [this] {
        ShowButton(true);
        isInGuide = true;
    });
    bus.AddEventListener(ListenerType::OnUpdateSpiritPercent, this, [this] { RefreshRest(); });
    bus.AddEventListener(ListenerType::OnUpdateTentRestState, this, [this] { RefreshRest(); });
    // Reads the module's state again, so the timer starts to run once the tutorial module has
    // started.
    bus.AddEventListener(ListenerType::OnGuideComplete, this, [this] {
        isInGuide = !GuideManager::Instance().IsModuleStart(kGuideModule);
    });
    bus.AddEventListener(ListenerType::OnShowAwakeAnimalButton, this, [] {});
    UIHelp::OnBtnClick(btn_superBuilder, [this] { PressSuperBuilder(); });
    UIHelp::OnBtnClick(btn_supervisor, [this] { PressSupervisor(); });
}

void UISuperBuilderBtnLayer::RefreshRest() {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return;
    }
    const PlayerDataInfo& player = data->playerInfo;
    const bool resting = player.IsAnimalRest();
    if (img_restProgress != nullptr) {
        const int max = player.PlayerMaxSpiritCount();
        // A maximum of 0 gives an empty bar instead of a division by zero. The casts keep the
        // fraction: 30 of 120 fills 0.25, where an integer division would give 0.
        img_restProgress->SetFillAmount(max > 0 ? static_cast<float>(player.PlayerSpiritCount()) /
                                                      static_cast<float>(max)
                                                : 0.0f);
        img_restProgress->SetColour(resting ? color2 : color1);
    }
    if (img_resPoint != nullptr) {
        img_resPoint->SetColour(resting ? color2 : color1);
    }
    if (img_restIcon != nullptr) {
        img_restIcon->SetActive(resting);
    }
}

// Update calls this every frame, so the object is touched only when its state really changes.
void UISuperBuilderBtnLayer::ShowButton(bool iShow) {
    if (btn_superBuilder != nullptr && btn_superBuilder->GetGameObject()->ActiveSelf() != iShow) {
        btn_superBuilder->GetGameObject()->SetActive(iShow);
    }
}

bool UISuperBuilderBtnLayer::ButtonShown() const {
    return btn_superBuilder != nullptr && btn_superBuilder->GetGameObject()->ActiveSelf();
}

void UISuperBuilderBtnLayer::Update() {
    UIManager* ui = UIManager::Instance();
    if (isInGuide || ui == nullptr || ui->IsOpen(UISuperBuilderLayer::NAME) ||
        ui->IsLoading(UISuperBuilderLayer::NAME)) {
        return;
    }
    const float dt = GetScene()->GetTime().DeltaTime();
    if (Super.delta > 0.0f) {
        Super.delta -= dt;
        ShowButton(false);
        return;
    }
    // The age falls even when the checks below find no house or a build step that forbids the
    // super builder, so such a time uses up the showing and is not made up for later.
    Super.age -= dt;
    if (Super.age < 0.0f) {
        // The showing is over: a new wait starts, hidden from this frame on.
        Super.SetDelta();
        ShowButton(false);
        return;
    }
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        // Logs a missing house once rather than every frame. The flag is cleared as soon as a
        // house is found, so a later loss is logged again.
        if (!houseMissingLogged_) {
            GameLog::Error(NAME, "UpdateSuperBuildBtnProgress():GetNewestHouse Failed!!");
            houseMissingLogged_ = true;
        }
        return;
    }
    houseMissingLogged_ = false;
    auto row = HouseController::GetBuildingResStepReqCfgByHouseId(house->HouseId, -1);
    const bool allowed = row != nullptr && row->SuperProduction == 1;
    // ButtonShown is asked before ShowButton changes the state, so the event is logged when the
    // button goes from hidden to shown, not in each frame of the showing.
    if (allowed && !ButtonShown()) {
        QelSdk::logEvent("super_builder_event");
    }
    ShowButton(allowed);
    if (img_progress != nullptr) {
        const glm::vec2 size = img_progress->SizeDelta();
        // The width follows the share of the showing that is left: with 10 of 25 s to go it is 10
        // / 25 * 124 = 49.6. The height is kept.
        img_progress->SetSizeDelta({Super.age / Super.maxAge * kProgressWidth, size.y});
    }
}

void UISuperBuilderBtnLayer::LateUpdate() {
    auto* canvas = GetGameObject()->GetComponent<engine::ui::Canvas>();
    if (canvas == nullptr) {
        return;
    }
    // A press on the button clears isInGuide, so the next LateUpdate gives the panel its own order
    // back even if the module is still playing.
    const bool pointedAt =
        isInGuide && ButtonShown() && GuideManager::Instance().IsPlayingModule(kGuideModule);
    if (pointedAt) {
        if (canvas->SortingOrder() != kGuideSortingOrder) {
            // The panel manager may have given the panel a new place meanwhile: that is the
            // place to go back to.
            _ownSortingOrder = canvas->SortingOrder();
            canvas->SetSortingOrder(kGuideSortingOrder);
        }
        _raised = true;
    } else if (_raised) {
        // _raised limits this to the first frame after the tutorial lets go; from then on an order
        // set elsewhere is left alone.
        canvas->SetSortingOrder(_ownSortingOrder);
        _raised = false;
    }
}

void UISuperBuilderBtnLayer::OnOfferClosed() {
    ShowButton(false);
    Super.SetDelta();
}

void UISuperBuilderBtnLayer::PressSuperBuilder() {
    auto data = std::make_shared<UISuperBuilderLayerData>();
    // Copied before isInGuide is cleared below; the other way round, the tutorial's offer would
    // open as a paid one.
    data->IsGuideOpen = isInGuide;
    // The offer may outlive this panel, so its close action holds a handle and does nothing when
    // the handle yields null; a captured raw pointer would dangle.
    engine::Handle<UISuperBuilderBtnLayer> self(this);
    data->callback = [self] {
        if (UISuperBuilderBtnLayer* panel = self.Get()) {
            panel->OnOfferClosed();
        }
    };
    UIMgr::OpenPanel(UISuperBuilderLayer::NAME, data, PanelLevel::Const);
    isInGuide = false;
    EventListenerManager::Instance().Trigger("SuperBuilderClick");
    QelSdk::logEvent("super_builder_click");
}

void UISuperBuilderBtnLayer::PressSupervisor() {
    UIMgr::OpenPanel(UISupervisorWorkLayer::NAME, PanelLevel::Common);
}

}  // namespace hx
