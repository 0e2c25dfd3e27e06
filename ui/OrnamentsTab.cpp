/*
 * Draws one slot tab from the current house's progress, the ornament config and the red point
 * state, and passes its click on as an event. init does all the drawing in one go, so a change of
 * selection or build progress shows only after it is called again. The click carries just the slot
 * index, and only while the owner set by SetOwner is alive and accepting; the tab does not change
 * its own selection.
 */
#include "ui/OrnamentsTab.h"

#include <string>

#include "core/AudioManager.h"
#include "core/EventArg.h"
#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/save/HouseInfo.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "progression/RedPointController.h"
#include "ui/OrnamentsItem.h"
#include "ui/UIOrnamentsLayer.h"
#include "world/HouseController.h"

namespace hx {

OrnamentsTab::OrnamentsTab() : _loader(engine::AssetLoader::Allocate()) {}

OrnamentsTab::~OrnamentsTab() {
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

void OrnamentsTab::Awake() {
    UIHelp::OnBtnClick(
        btn_tab.Get(), [this] { OnClickSelected(); }, false);
}

void OrnamentsTab::OnDestroy() {
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

void OrnamentsTab::SetOwner(UIOrnamentsLayer* iOwner) {
    _owner = engine::Handle<UIOrnamentsLayer>(iOwner);
}

void OrnamentsTab::init(int iIndex, int iTrigger, int iType, int iSelected) {
    index = iIndex;
    trigger = iTrigger;
    type = iType;
    _selected = iIndex == iSelected;
    const int houseId = HouseController::GetCurrentHouseId();
    OrnamentsItem::ShowSprite(img_icon.Get(), "TabeIcon" + std::to_string(type));
    if (engine::ui::Text* label = txt_type.Get()) {
        // The type's name as the house's ornaments of that type carry it.
        std::string name;
        for (const auto& [id, row] : EntityData_OrnamentCfgMgr::Instance().Dict()) {
            // The first matching row with a non-empty text wins, and the empty test skips the
            // rest. Without a match the label is blanked.
            if (name.empty() && row != nullptr && row->HouseID == houseId && row->Type == type) {
                name = Localization::Instance().Get(row->IconTypeName);
            }
        }
        label->SetText(name);
    }
    const HouseInfo* house = HouseController::GetHouseInfo(houseId, true);
    const int built = house != nullptr ? house->BuildIndex() : 0;
    // The build index has to be past the trigger: with trigger 3, an index of 3 still locks and 4
    // unlocks. Without house info the index counts as 0, so a trigger of 0 or more locks.
    SetShown(img_lock, trigger >= built);
    // The colours are a reflected field and may hold fewer than two entries; the lock then keeps
    // the colour it has.
    if (engine::ui::Image* lock = img_lock.Get(); lock != nullptr && colors.size() >= 2) {
        lock->SetColour(colors[_selected ? 1 : 0]);
    }
    SetShown(img_bg, _selected);
    SetShown(img_bg1, !_selected);
    SetShown(img_new, RedPointController::UpdateRedPointOrnament(houseId, type));
}

void OrnamentsTab::OnClickSelected() {
    const UIOrnamentsLayer* owner = _owner.Get();
    if (owner == nullptr || !owner->Accepting()) {
        return;
    }
    EventListenerManager::Instance().Trigger(ListenerType::OnSelectOrnamentTab, {EventArg(index)});
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/click_btn");
    }
}

bool OrnamentsTab::Locked() const {
    // Read back from the image that init showed or hid, so there is no separate flag to keep in
    // step.
    return IsShown(img_lock);
}

bool OrnamentsTab::NewShown() const {
    return IsShown(img_new);
}

}  // namespace hx
