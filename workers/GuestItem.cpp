/*
 * Draws one entry of the guest list and answers its tap. Bind finds the widgets once, init fills
 * them from the guest's config row and saved record, and PressItem acts on the id and the click
 * flag that init left behind. A locked guest stops halfway through init, since its bonus and
 * progress sit in a layer that stays hidden.
 */
#include "workers/GuestItem.h"

#include <algorithm>

#include "core/Format.h"
#include "core/Localization.h"
#include "core/LoggingBehaviour.h"
#include "core/PanelLevel.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpCfg.h"
#include "data/save/SpecialGuestInfo.h"
#include "economy/BuffController.h"
#include "workers/GuestWidgets.h"
#include "workers/PlayerItem.h"
#include "workers/UIGuestInfoLayer.h"

namespace hx {

namespace {}  // namespace

using guest_widgets::Child;
using guest_widgets::ChildObject;
using guest_widgets::SetSprite;
using guest_widgets::SetText;
using guest_widgets::Show;

void GuestItem::Awake() {
    Bind();
}

// Both Awake and init call this, so init works even when it runs first. The flag keeps the click
// handler from being added a second time.
void GuestItem::Bind() {
    if (_bound) {
        return;
    }
    _bound = true;
    engine::GameObject& root = *GetGameObject();
    img_bg = Child<engine::ui::Image>(root, "img_bg");
    // The background child carries both the image and the button.
    btn_bg = Child<engine::ui::Button>(root, "img_bg");
    img_lock = ChildObject(root, "img_lock");
    txt_name = Child<engine::ui::Text>(root, "txt_name");
    img_icon = Child<engine::ui::Image>(root, "img_icon");
    txt_workType = Child<engine::ui::Text>(root, "txt_workType");
    Layer_info = ChildObject(root, "Layer_info");
    txt_buff = Child<engine::ui::Text>(root, "Layer_info/txt_buff");
    img_buffIcon = Child<engine::ui::Image>(root, "Layer_info/img_buffIcon");
    img_progress = Child<engine::ui::Image>(root, "Layer_info/img_progressBG/img_progress");
    txt_progress = Child<engine::ui::Text>(root, "Layer_info/txt_progress");
    txt_level = Child<engine::ui::Text>(root, "txt_level");
    UIHelp::OnBtnClick(
        btn_bg.Get(), [this] { PressItem(); }, true, "Audio/touch");
}

void GuestItem::init(int iGuestId) {
    Bind();
    guestId = iGuestId;
    const auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iGuestId);
    GuestInfo* record = SpecialGuestInfo::GetDataById(iGuestId);
    if (row == nullptr || record == nullptr) {
        LoggingBehaviour::E(this, "init():特殊工人数据不存在!(Id:{0})", iGuestId);
        // With no data to show, a tap gives the locked tip instead of opening the info panel.
        bClick = false;
        return;
    }
    const bool locked = record->Lock();
    bClick = !locked;
    Localization& texts = Localization::Instance();
    SetText(txt_name, texts.Get(row->Name));
    SetText(txt_level, PlayerItem::LevelText(record->ExpLevel()));
    // Without a portrait the work type is written where it would be.
    const bool portrait = guest_widgets::ShowPortrait(img_icon.Get(), row->Avatar);
    SetText(txt_workType, guest_widgets::WorkTypeName(row->Type));
    if (engine::ui::Text* type = txt_workType.Get()) {
        Show(type->GetGameObject(), !portrait);
    }
    engine::ui::Text* name = txt_name.Get();
    // Both branches set the lock, the info layer, the name colour, the background and the grey
    // tint, so init may run again on the same item once its guest is unlocked.
    if (locked) {
        Show(img_lock.Get(), true);
        Show(Layer_info.Get(), false);
        if (name != nullptr) {
            name->SetColour(color2);
        }
        SetSprite(img_bg, sprites, 0, false);
        if (engine::ui::Image* icon = img_icon.Get()) {
            icon->SetGrey(true);
        }
        return;
    }
    if (engine::ui::Image* icon = img_icon.Get()) {
        icon->SetGrey(false);
    }
    Show(img_lock.Get(), false);
    Show(Layer_info.Get(), true);
    if (name != nullptr) {
        name->SetColour(color1);
    }
    // Quality folds the value into 1 to 3, so an owned guest never gets entry 0, the locked
    // background.
    SetSprite(img_bg, sprites, guest_widgets::Quality(row->Quality), false);
    SetText(txt_buff, BuffController::GetSpecialGuestStarUpDataTxtInfo(iGuestId, record->Star()));

    const auto star = BuffController::GetSpecialGuestStarUpData(iGuestId, record->Star());
    const int goal = star != nullptr ? star->Shard : 0;
    const bool atMax = BuffController::isMaxLevel(iGuestId);
    if (engine::ui::Image* bar = img_progress.Get()) {
        // A star that asks for no shards (or the top of the table) reads as a full bar.
        const float fill =
            goal > 0 ? static_cast<float>(record->Shard()) / static_cast<float>(goal) : 1.0f;
        // Shards can exceed the goal: 7 of 5 gives 1.4, drawn as a full bar, while the text still
        // reads 7/5.
        bar->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
    }
    SetText(txt_progress, atMax ? texts.Get("Max") : Format("{0}/{1}", record->Shard(), goal));
}

void GuestItem::PressItem() {
    if (!bClick) {
        UIHelp::ShowTip(PopTipsType::Locked, std::nullopt, -30.0f);
        return;
    }
    // The panel receives just the id and has to look the guest up itself.
    auto data = std::make_shared<UIGuestInfoLayerData>();
    data->Id = guestId;
    UIMgr::OpenPanel(UIGuestInfoLayerData::NAME, data, PanelLevel::AnimationOnPage);
}

}  // namespace hx
