/*
 * Shows a box of reward slots, lets the player choose one and hands out its reward. InitUI fills
 * two parallel lists, the slot items and whether each is on offer; the toggles then report to
 * Select, which keeps the chosen index and refreshes the action button. Both click handlers go
 * through TakeChosen, which allows one pick per panel and closes it, so what they need afterwards
 * is copied before that call. In the player's own box the reward is given at once, while in a
 * friend's box it waits for the server's answer.
 */
#include "net/UIMoleGiftLayer.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/Localization.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_ChestCfgMgr.h"
#include "data/save/RewardDropInfo.h"
#include "economy/MoleGiftController.h"
#include "economy/MoleGiftItem.h"
#include "economy/RewardController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "net/ServerUtil.h"
#include "platform/QelSdk.h"
#include "platform/UIInvestLayer.h"
#include "ui/UIExploreRewardLayer.h"
#include "workers/UINewGuestLayer.h"

namespace hx {

namespace {

// Text ids of the title. The friend's text is filled with the name from the panel's data, the own
// one takes no argument.
constexpr int kMoleMeText = 1023;
constexpr int kMoleFriendText = 1024;

void LogPick(const char* iEvent, int iItem) {
    QelSdkEvent payload;
    payload.type = std::to_string(iItem);
    QelSdk::logEvent(iEvent, payload);
}

}  // namespace

// A missing row returns false and leaves oReward untouched. InitUI uses that result to hide a
// slot, GiveReward to stop before anything is opened or sent.
bool UIMoleGiftLayer::RewardOf(int iChestId, RewardDropInfo& oReward) {
    const auto row = EntityData_ChestCfgMgr::Instance().GetDataByID(iChestId);
    if (row == nullptr) {
        return false;
    }
    UIInvestLayer::GenReward(oReward, row->RwdID, row->RwdType, row->Num, std::nullopt, false);
    return true;
}

// Static, so the server callback in OnClickClaim can call it with the item id alone after the
// panel has closed.
void UIMoleGiftLayer::GiveReward(int iChestId) {
    RewardDropInfo reward;
    if (!RewardOf(iChestId, reward)) {
        GameLog::Error(NAME, Format("GiveReward():no chest row {0}", iChestId));
        return;
    }
    // Only the guest branch sends the reward from here; the other one hands it to the popup as a
    // list of one.
    if (reward.type == RewardType::SpecialGuest) {
        auto guest = std::make_shared<UINewGuestLayerData>();
        guest->id = reward.entity_id;
        UIMgr::OpenPanel<UINewGuestLayer>(PanelLevel::Toast, guest);
        RewardController::SendReward(reward, NAME);
    } else {
        auto popup = std::make_shared<UIExploreRewardLayerData>();
        popup->Datas({reward});
        UIMgr::OpenPanel<UIExploreRewardLayer>(PanelLevel::PopUI, popup);
    }
    AudioManager::Instance()->PlaySound("Audio/reward");
}

void UIMoleGiftLayer::InitUI(const UIDataPtr& iData) {
    engine::GameObject& root = *GetGameObject();
    _data = std::dynamic_pointer_cast<UIMoleGiftLayerData>(iData);
    // Missing data or data of another type becomes an empty box: every slot is hidden and the
    // panel counts as the player's own.
    if (_data == nullptr) {
        _data = std::make_shared<UIMoleGiftLayerData>();
    }
    const bool friendMode = _data->isFriend;
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_bg/btn_close"),
                       [this] { CloseSelf(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_bg/friendBox/btn_claim"),
                       [this] { OnClickClaim(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_bg/myBox/btn_share"),
                       [this] { OnClickShare(); });

    engine::ui::ToggleGroup* group = BindChild<engine::ui::ToggleGroup>(root, "img_bg/toggleGroup");
    if (group != nullptr) {
        engine::Transform& slots = group->GetGameObject()->GetTransform();
        for (std::size_t i = 0; i < slots.ChildCount(); ++i) {
            engine::GameObject& child = slots.GetChild(i)->GetGameObject();
            MoleGiftItem* item = child.GetComponent<MoleGiftItem>();
            if (item == nullptr) {
                continue;
            }
            // The index counts only children that carry a MoleGiftItem, so a decorative child
            // leaves no gap and _slots, _offered and itemIds share one numbering.
            const int at = static_cast<int>(_slots.size());
            _slots.push_back(item);
            item->Index(at);
            if (engine::ui::Toggle* toggle = item->GetToggle()) {
                toggle->SetGroup(group);
            }
            // A slot is shown only with an item the box may hold.
            RewardDropInfo reward;
            // The range check comes first because the two later tests index itemIds. RewardOf also
            // fills the reward that RefreshItem draws below.
            const bool shown =
                at < static_cast<int>(_data->itemIds.size()) &&
                MoleGiftController::IsMoleChestId(_data->itemIds[static_cast<std::size_t>(at)]) &&
                RewardOf(_data->itemIds[static_cast<std::size_t>(at)], reward);
            // With three valid ids and selectIdxs {1}, slot 1 is shown as sold out but not
            // offered, slots 0 and 2 can be picked, and a fourth slot is hidden.
            const bool taken = std::find(_data->selectIdxs.begin(), _data->selectIdxs.end(), at) !=
                               _data->selectIdxs.end();
            _offered.push_back(shown && !taken);
            child.SetActive(shown);
            if (shown) {
                item->RefreshItem(reward, taken ? EMoleSelectType::soldout : EMoleSelectType::none,
                                  [this, at](bool iOn) { Select(at, iOn); });
            }
        }
    }

    if (engine::ui::Text* title =
            BindChild<engine::ui::Text>(root, "img_bg/img_titleBG/txt_mole")) {
        Localization& texts = Localization::Instance();
        title->SetText(friendMode ? texts.Get(UIHelp::GetUITextById(kMoleFriendText), {_data->name})
                                  : texts.Get(UIHelp::GetUITextById(kMoleMeText)));
    }
    if (engine::GameObject* mine = BindChildObject(root, "img_bg/myBox")) {
        mine->SetActive(!friendMode);
    }
    if (engine::GameObject* theirs = BindChildObject(root, "img_bg/friendBox")) {
        theirs->SetActive(friendMode);
    }
    // Only the button of the current mode is tracked, so RefreshButton never touches the one in
    // the hidden box.
    _action = BindChild<engine::ui::Button>(
        root, friendMode ? "img_bg/friendBox/btn_claim" : "img_bg/myBox/btn_share");
    _actionBg =
        BindChild<engine::ui::Image>(root, friendMode ? "img_bg/friendBox/btn_claim/btnOthBg"
                                                      : "img_bg/myBox/btn_share/btnMyBg");
    // Nothing is selected yet (-1), so the action button starts disabled and grey.
    RefreshButton();
}

bool UIMoleGiftLayer::IsOffered(int iSlot) const {
    return iSlot >= 0 && iSlot < static_cast<int>(_offered.size()) &&
           _offered[static_cast<std::size_t>(iSlot)];
}

// Switching off clears the choice only if that slot is still the chosen one. Going from slot 0 to
// slot 2 therefore ends at 2 whether the "off" of 0 or the "on" of 2 arrives first.
void UIMoleGiftLayer::Select(int iSlot, bool iOn) {
    if (iOn && IsOffered(iSlot)) {
        _selectedIdx = iSlot;
    } else if (!iOn && iSlot == _selectedIdx) {
        _selectedIdx = -1;
    }
    RefreshButton();
}

void UIMoleGiftLayer::RefreshButton() {
    const bool chosen = IsOffered(_selectedIdx);
    if (_action != nullptr) {
        _action->SetInteractable(chosen);
    }
    if (_actionBg != nullptr) {
        _actionBg->SetGrey(!chosen);
    }
}

// The flag is set before closing, so a second press gets -1. An offered slot has an index inside
// itemIds, which makes the final lookup valid without another check.
int UIMoleGiftLayer::TakeChosen() {
    if (_taken || !IsOffered(_selectedIdx)) {
        return -1;
    }
    _taken = true;
    CloseSelf();
    return _data->itemIds[static_cast<std::size_t>(_selectedIdx)];
}

void UIMoleGiftLayer::OnClickClaim() {
    // The record outlives the panel, which closes on the pick.
    const std::shared_ptr<UIMoleGiftLayerData> data = _data;
    if (!data->isFriend) {
        return;
    }
    const int slot = _selectedIdx;
    const int item = TakeChosen();
    if (item < 0) {
        return;
    }
    // The server is told the slot position, not the item id. The callback captures only the item,
    // so it does not depend on the panel still existing.
    ServerUtil::ChooseMoleGift(slot, data->chestId, data->friendUid, [item](bool iDone) {
        if (iDone) {
            GiveReward(item);
        } else {
            UIHelp::ShowTip(PopTipsType::MoleRun, std::nullopt, -30.0f);
        }
    });
    // Clearing the mole and logging the pick happen whatever the server answers; only the reward
    // depends on the reply.
    MoleGiftController::Instance().ClearMoleWithFriendId(data->friendPid, data->chestId, data->idx);
    LogPick("sharebox_friend_box_reward_cliam", item);
}

void UIMoleGiftLayer::OnClickShare() {
    if (_data->isFriend) {
        return;
    }
    const int slot = _selectedIdx;
    const std::vector<int> items = _data->itemIds;  // the panel closes on the pick
    const int item = TakeChosen();
    if (item < 0) {
        return;
    }
    GiveReward(item);
    // The whole item list goes out with the chosen slot, so the position can be matched to its
    // item.
    ServerUtil::SendMoleGift(slot, items);
    MoleGiftController::Instance().ClearMoleItem();
    LogPick("sharebox_reward_cliam", item);
}

}  // namespace hx
