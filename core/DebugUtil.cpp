/*
 * Puts a column of play-test shortcuts on the debug canvas and lets code run the same shortcuts by
 * label. Awake builds the buttons and Press is the route without the UI; both get their action
 * from ActionOf. A label added to ButtonLabels therefore needs its own branch there, or its button
 * does nothing.
 */
#include "core/DebugUtil.h"

#include <functional>

#include "core/DebugCanvas.h"
#include "core/GameLog.h"
#include "core/NumberUtil.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

std::function<void()> ActionOf(const std::string& iLabel) {
    if (iLabel == "快速建完") {
        return [] { DebugUtil::Finished(); };
    }
    if (iLabel == "速度加速") {
        return [] { engine::Time::Current().SetTimeScale(7.0f); };
    }
    if (iLabel == "速度正常") {
        return [] { engine::Time::Current().SetTimeScale(1.0f); };
    }
    if (iLabel == "加材料") {
        return [] {
            PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
            player.CurrentBrickResources(
                NumberUtil::GalaxyAdd(player.CurrentBrickResources(), "100"));
        };
    }
    // The empty function marks an unknown label, which Press reports as false.
    return nullptr;
}

}  // namespace

const std::vector<std::string>& DebugUtil::ButtonLabels() {
    static const std::vector<std::string> labels{"快速建完", "速度加速", "速度正常", "加材料"};
    return labels;
}

bool DebugUtil::Press(const std::string& iLabel) {
    std::function<void()> action = ActionOf(iLabel);
    if (!action) {
        return false;
    }
    action();
    return true;
}

void DebugUtil::Finished() {
    // Looked up on each call rather than kept, so the house finished is the newest at the time of
    // the press.
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        GameLog::Error(NAME, "Finished():GetNewestHouse Failed!!");
        return;
    }
    house->QuickBuildFinished();
}

void DebugUtil::Awake() {
    engine::Scene& scene = GetGameObject()->GetScene();
    engine::GameObject* canvas = DebugCanvas::Get(scene);
    engine::GameObject* column = scene.CreateObject("DebugUtilColumn");
    column->GetTransform().SetParent(&canvas->GetTransform(), false);
    // Stretched over the canvas, the column shares its top-left corner, so offsets given to
    // MakeButton count from the canvas's corner.
    column->AddComponent<engine::ui::RectTransform>()->Stretch();
    const auto& labels = ButtonLabels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // The first button starts 250 units down, and each later one sits kButtonSize lower,
        // touching the one above.
        DebugCanvas::MakeButton(column->GetTransform(), labels[i],
                                {0.0f, 250.0f + kButtonSize * static_cast<float>(i)},
                                {kButtonSize, kButtonSize}, ActionOf(labels[i]));
    }
}

}  // namespace hx
