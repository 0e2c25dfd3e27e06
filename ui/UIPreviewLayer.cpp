/*
 * Lets the player step between the finished houses of one island, share the shown house or open
 * its gem claim. OnOpen turns the house id into an island, a position and the island's list of
 * ids; UpdateUI derives from these whether each arrow is usable and whether a share pays. The
 * press methods rely on those results, and stepping asks HouseController to preview the
 * neighbouring house instead of changing this panel's own position.
 */
#include "ui/UIPreviewLayer.h"

#include <memory>
#include <string>

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/LoadingController.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/UIGemPercent.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "platform/QelSdk.h"
#include "world/HouseController.h"
#include "world/IslandController.h"

namespace hx {

void UIPreviewLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    txt_name = BindChild<engine::ui::Text>(root, "layer_name/txt_name");
    btn_previous = BindChild<engine::ui::Button>(root, "layer_bottom/btn_previous");
    btn_next = BindChild<engine::ui::Button>(root, "layer_bottom/btn_next");
    btn_back = BindChild<engine::ui::Button>(root, "layer_bottom/btn_back");
    btn_share = BindChild<engine::ui::Button>(root, "layer_bottom/btn_share");
    btn_gem = BindChild<engine::ui::Button>(root, "btn_gem");
    if (engine::Transform* t = root.GetTransform().Find("layer_bottom/btn_share/layer_reward")) {
        // When the object is missing the handle stays empty, which initShareView tests before
        // using it.
        layer_reward = &t->GetGameObject();
    } else {
        GameLog::Error(root.Name(), "layout has no layer_bottom/btn_share/layer_reward");
    }
    txt_reward =
        BindChild<engine::ui::Text>(root, "layer_bottom/btn_share/layer_reward/txt_reward");
}

void UIPreviewLayer::OnOpen(const UIDataPtr& iData) {
    auto data = std::dynamic_pointer_cast<UIPreviewLayerData>(iData);
    houseId = data != nullptr ? data->houseId : -1;
    int index = -1;
    // A position of -1 makes both neighbour lookups refuse, which leaves both arrows grey.
    if (!IslandController::Instance().GetIslandHouseIndex(houseId, islandId, index)) {
        GameLog::Error(NAME, Format("OnOpen():no island lists house {0}", houseId));
    }
    curIndex = index;
    lists.clear();
    if (islandId > 0) {
        // curIndex is used as a position in this list, so the order of the island's houses here
        // must agree with the index GetIslandHouseIndex gives.
        for (const auto& entry : IslandController::Instance().GetIslandContainHouses(islandId)) {
            lists.push_back(entry.first);
        }
    }
    UIHelp::OnBtnClick(btn_previous.Get(), [this] { PressPrevious(); });
    UIHelp::OnBtnClick(btn_next.Get(), [this] { PressNext(); });
    UIHelp::OnBtnClick(btn_back.Get(), [this] { PressBack(); });
    UIHelp::OnBtnClick(btn_share.Get(), [this] { PressShare(); });
    UIHelp::OnBtnClick(btn_gem.Get(), [this] { PressGem(); });
    share_.Listen(this);
    UpdateUI();
}

void UIPreviewLayer::Update() {
    // Real frame time, unaffected by the game's time scale, drives the share helper.
    share_.Tick(engine::Time::Current().UnscaledDeltaTime());
}

// Only the picture turns grey; the button itself is not disabled. Clicks can therefore still
// arrive, and the press methods have to check previousKey and nextKey themselves.
void UIPreviewLayer::SetUsable(const engine::Handle<engine::ui::Button>& iButton, bool iUsable) {
    if (const engine::ui::Button* button = iButton.Get()) {
        if (auto* image = button->GetGameObject()->GetComponent<engine::ui::Image>()) {
            image->SetGrey(!iUsable);
        }
    }
}

void UIPreviewLayer::UpdateUI() {
    if (const engine::ui::Text* name = txt_name.Get()) {
        // The name's parent is hidden, which takes the text with it, so no house name shows in the
        // preview.
        if (engine::Transform* plate = name->GetTransform()->Parent()) {
            plate->GetGameObject().SetActive(false);
        }
    }
    // Only the yes or no of the two lookups matters here; the id is looked up again when an arrow
    // is pressed.
    int id = -1;
    previousKey = GetPreviousHouseId(id);
    SetUsable(btn_previous, previousKey);
    nextKey = GetNextHouseId(id);
    SetUsable(btn_next, nextKey);
    initShareView();
}

void UIPreviewLayer::initShareView() {
    // Taken when the view is refreshed and passed on to the share helper by PressShare, so the
    // badge and the reward request rest on the same answer.
    isShareReward = !HouseShare::IsShared(houseId);
    if (engine::GameObject* reward = layer_reward.Get()) {
        reward->SetActive(isShareReward);
    }
    if (engine::ui::Text* text = txt_reward.Get()) {
        text->SetText(Format("+{0}", HouseShare::kShareGems));
    }
}

// With ids {11, 12, 13} and curIndex 2 this gives 12; at curIndex 0 there is nothing before and it
// returns false. oHouseId is written only on success.
bool UIPreviewLayer::GetPreviousHouseId(int& oHouseId) const {
    if (curIndex > 0 && curIndex <= static_cast<int>(lists.size())) {
        oHouseId = lists[static_cast<std::size_t>(curIndex - 1)];
        return true;
    }
    return false;
}

bool UIPreviewLayer::GetNextHouseId(int& oHouseId) const {
    // The size is cast to int before the subtraction: an empty list gives -2 and the test refuses,
    // where an unsigned size would wrap to a huge number.
    if (curIndex < 0 || curIndex >= static_cast<int>(lists.size()) - 2) {
        return false;
    }
    const int next = lists[static_cast<std::size_t>(curIndex + 1)];
    // Stepping forward is allowed only onto a house whose build is completed. The previous house
    // gets no such check.
    if (GameDataManager::Instance().GetGameData().GetHouseBuildState(next) !=
        HouseBuildState::completed) {
        return false;
    }
    oHouseId = next;
    return true;
}

void UIPreviewLayer::PressPrevious() {
    int id = -1;
    // Logged also while the button is grey.
    QelSdk::logEvent("building_previous_click");
    // The key is the state the arrow was drawn with; the lookup runs again to supply the id.
    if (previousKey && GetPreviousHouseId(id)) {
        HouseController::PreviewHouse(id);
    }
}

void UIPreviewLayer::PressNext() {
    int id = -1;
    QelSdk::logEvent("building_next_click");
    // Repeating the lookup also reads the next house's build state afresh, so both the drawn state
    // and the current save must allow the step.
    if (nextKey && GetNextHouseId(id)) {
        HouseController::PreviewHouse(id);
    }
}

void UIPreviewLayer::PressBack() {
    CloseSelf();
    LoadingController::Instance().LoadingHouse(true, nullptr);
}

void UIPreviewLayer::PressShare() {
    share_.Share(NAME, isShareReward, layer_reward.Get());
}

void UIPreviewLayer::PressGem() {
    // The claim panel closes with the preview: the house service closes the open panels before
    // another house loads.
    auto data = std::make_shared<UIGemPercentData>();
    // The claim is tied to the previewed house, not to HouseController's current one.
    data->houseId = houseId;
    UIMgr::OpenPanel(UIGemPercent::NAME, data, PanelLevel::Common);
}

}  // namespace hx
