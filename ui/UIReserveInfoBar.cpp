/*
 * Keeps a reserve bar placed under its world object and filled from the player record. Awake binds
 * the child widgets and subscribes to the bus, InitByData stores the record and draws it, and
 * Update moves the bar each frame. Number, icon and fill change only in Refresh, which the
 * resource event also calls.
 */
#include "ui/UIReserveInfoBar.h"

#include <cmath>

#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIWorkerWaiting.h"
#include "ui/WorldToPanel.h"
#include "world/BrickResourceManager.h"
#include "world/WorldHouseController.h"

namespace hx {

void UIReserveInfoBar::Awake() {
    engine::GameObject& self = *GetGameObject();
    progress = BindChild<engine::ui::Image>(self, "progress");
    txt_curNum = BindChild<engine::ui::Text>(self, "txt_curNum");
    img_icon = BindChild<engine::ui::Image>(self, "img_icon");
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.AddEventListener(ListenerType::OnRefreshResourceNum, this, [this] { Refresh(); });
    bus.AddEventListener(ListenerType::OnRefreshworkerNum, this, [] {});
}

void UIReserveInfoBar::OnDestroy() {
    // The callbacks capture this bar, so they must leave the bus before it is gone.
    EventListenerManager::Instance().RemoveEventListener(this);
}

void UIReserveInfoBar::InitByData(const UIReserveInfoBarData& iData) {
    _data = iData;
    // The first call places the bar at once instead of leaving it unplaced until the next Update;
    // later calls leave the position to Update.
    if (!_initlized) {
        Follow();
        _initlized = true;
    }
    Refresh();
}

void UIReserveInfoBar::Follow() {
    engine::Transform* master = _data.Master.Get();
    // With no master the bar stays where it was last placed.
    if (master != nullptr) {
        WorldToPanel::Project(*GetTransform(),
                              master->Position() - glm::vec3(0.0f, kBelowMaster, 0.0f));
    }
}

void UIReserveInfoBar::Update() {
    if (engine::SceneCamera::Main() != nullptr) {
        Follow();
    }
}

// A reserve of "50" against a limit of "200" gives 0.25. The result is not capped here: "300"
// against "200" gives 1.5.
float UIReserveInfoBar::Fill(const std::string& iReserve, const std::string& iLimit) {
    const double limit = NumberUtil::ConvertToNumber(iLimit);
    // A limit of "0" (or an unreadable one) would divide by zero: the bar shows empty.
    if (!(limit > 0.0)) {
        return 0.0f;
    }
    const double fill = NumberUtil::ConvertToNumber(iReserve) / limit;
    // Very large amounts can become infinite as doubles, and an infinite or NaN quotient also
    // shows as empty.
    return std::isfinite(fill) ? static_cast<float>(fill) : 0.0f;
}

void UIReserveInfoBar::Refresh() {
    // The house serves only as a condition here; the amount shown comes from the player record.
    if (WorldHouseController::Instance().GetNewestHouse() == nullptr) {
        GameLog::Error(NAME, "OnRefreshReserveInfo():GetNewestHouse Failed!!");
        return;
    }
    // The player record is read at each refresh: a reloaded save replaces it.
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return;
    }
    // Each bar shows the reserve of its own stage (bricks, soil or water).
    const WorkStage stage = _data.CurStage;
    const std::string reserve = data->playerInfo.GetReserveInfoByWorkStage(stage);
    if (engine::ui::Text* text = txt_curNum.Get()) {
        text->SetText(NumberUtil::UnitFormat(reserve));
    }
    if (engine::ui::Image* icon = img_icon.Get()) {
        // Any stage other than Watering and Pothling falls back to sprite 0.
        const int index = stage == WorkStage::Watering ? 2 : stage == WorkStage::Pothling ? 1 : 0;
        UIHelp::EnsureSprites("WorkerWaiting", UIWorkerWaiting::kSprites[0]);
        icon->SetSprite(UIWorkerWaiting::kSprites[index]);
        // Must follow SetSprite, because the native size is that of the sprite now set.
        icon->SetNativeSize();
    }
    if (engine::ui::Image* bar = progress.Get()) {
        bar->SetFillAmount(Fill(reserve, BrickResourceManager::GetLimitResources()));
    }
}

}  // namespace hx
