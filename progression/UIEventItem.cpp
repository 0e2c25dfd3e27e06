/*
 * Shows one mission of an event as a list row and pays out its reward. The list calls
 * updateItem(), which copies the mission into cfg, and SetData() then builds the drop, picks its
 * view and sets the button. The claim state is not stored in the row: GetState() works it out from
 * the event record each time, so the button's look and SendReward() follow the same rule. Rows can
 * be given another mission at any time, so each update clears what the last one left.
 */
#include "progression/UIEventItem.h"

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/RewardController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/ServerUtil.h"
#include "platform/QelSdk.h"
#include "platform/UIInvestLayer.h"
#include "progression/UIEventRewardLayer.h"
#include "ui/ExploreReward.h"

namespace hx {

namespace {

constexpr const char* kClass = "UIEventItem";

engine::Handle<engine::GameObject> ChildObject(engine::GameObject& iRoot, const char* iPath) {
    return engine::Handle<engine::GameObject>(BindChildObject(iRoot, iPath));
}

}  // namespace

// Called from both Awake() and updateItem(), so the views are there whichever runs first; _bound
// turns the later calls into no-ops.
void UIEventItem::Bind() {
    if (_bound) {
        return;
    }
    _bound = true;
    engine::GameObject& root = *GetGameObject();
    rewardGold = ChildObject(root, "rewards/rewardGold");
    rewardGem = ChildObject(root, "rewards/rewardGem");
    rewardExploreTicket = ChildObject(root, "rewards/rewardExploreTicket");
    rewardOrnament = ChildObject(root, "rewards/rewardOrnament");
    rewardWorkMan = ChildObject(root, "rewards/rewardWorkMan");
    rewardSpecialGuest = ChildObject(root, "rewards/rewardSpecialGuest");
    rewardSkin = ChildObject(root, "rewards/rewardSkin");
    rewardAvatar = ChildObject(root, "rewards/rewardAvatar");
    rewardPiece = ChildObject(root, "rewards/rewardPiece");
    floorText = BindChild<engine::ui::Text>(root, "floorText");
    claimBtn = BindChild<engine::ui::Button>(root, "claimBtn");
    claimText = ChildObject(root, "claimBtn/claimText");
    claimedText = ChildObject(root, "claimBtn/claimedText");
}

void UIEventItem::Awake() {
    Bind();
    // Attached here and not in updateItem(), which runs again for each new mission and would add
    // the handler again.
    UIHelp::OnBtnClick(claimBtn.Get(), [this] { SendReward(); });
}

// The record is looked up by key on each call and no pointer to it is kept, so a row cannot hold
// on to a record that has since been replaced. It is null while there is no game data.
EventDataInfo* UIEventItem::dataInfo() const {
    GameData* game = GameDataManager::Instance().FindGameData();
    return game != nullptr ? game->playerInfo.GetEventDataByKey(_eventKey) : nullptr;
}

void UIEventItem::updateItem(int iDisplayIndex, int iEntityKey) {
    Bind();
    itemID = iDisplayIndex;
    EntityKey = iEntityKey;
    // The row keeps its own copy of the key, so its later lookups do not depend on which event the
    // layer shows by then.
    _eventKey = UIEventRewardLayer::eventKey;
    // Cleared before the early returns below. Otherwise a hidden row would still hold its former
    // mission, and SendReward() could pay that one.
    cfg.reset();
    _hasReward = false;
    EventDataInfo* record = dataInfo();
    if (record == nullptr) {
        ServerUtil::UploadErrorLogToServer(Format("Error Item:{0}", _eventKey), 0);
        GetGameObject()->SetActive(false);
        return;
    }
    if (record->MissionRewards.empty()) {
        ServerUtil::UploadErrorLogToServer(Format("Error Mission:{0}", _eventKey), 0);
        GetGameObject()->SetActive(false);
        return;
    }
    // With 5 missions the keys 0 to 4 are valid; -1 or 5 hides the row without an error report,
    // unlike a missing record or an empty mission list.
    if (iEntityKey < 0 || iEntityKey >= static_cast<int>(record->MissionRewards.size())) {
        GetGameObject()->SetActive(false);
        return;
    }
    cfg = record->MissionRewards[static_cast<std::size_t>(iEntityKey)];
    // Undoes the hiding done by an earlier update whose key, record or mission list did not fit.
    GetGameObject()->SetActive(true);
    SetData();
}

void UIEventItem::SetData() {
    if (!cfg) {
        return;
    }
    // Starts from an empty drop, so no field of the previous mission's reward carries over.
    rewardInfo = RewardDropInfo{};
    // The drop's kind and target come from the item row of RwdID; an id without a row leaves
    // the drop without a kind, which shows nothing and cannot be claimed.
    UIInvestLayer::GenReward(rewardInfo, cfg->RwdID, cfg->RwdType, cfg->RwdNum, std::nullopt, true);
    // Must be set before initList() and RefreshBtn(), which both depend on it.
    _hasReward = rewardInfo.type != RewardType::None;
    if (engine::ui::Text* text = floorText.Get()) {
        text->SetText(Localization::Instance().Get(cfg->Discrip));
    }
    initList();
    RefreshBtn();
}

engine::GameObject* UIEventItem::RewardView(RewardType iType) const {
    switch (iType) {
        case RewardType::Gold:
            return rewardGold.Get();
        case RewardType::Gem:
            return rewardGem.Get();
        case RewardType::ExploreTicket:
            return rewardExploreTicket.Get();
        case RewardType::Ornament:
            return rewardOrnament.Get();
        case RewardType::WorkMan:
            return rewardWorkMan.Get();
        case RewardType::SpecialGuest:
            return rewardSpecialGuest.Get();
        case RewardType::Skin:
            return rewardSkin.Get();
        case RewardType::Piece:
            return rewardPiece.Get();
        case RewardType::Avatar:
            return rewardAvatar.Get();
        default:
            return nullptr;  // other kinds have no view in a mission row
    }
}

void UIEventItem::initList() {
    // All nine views are hidden first because the row may still show the last mission's kind; at
    // most one is switched on again below.
    for (const auto* view :
         {&rewardGold, &rewardGem, &rewardExploreTicket, &rewardOrnament, &rewardWorkMan,
          &rewardSpecialGuest, &rewardSkin, &rewardAvatar, &rewardPiece}) {
        SetShown(*view, false);
    }
    if (!_hasReward) {
        return;
    }
    if (engine::GameObject* view = RewardView(rewardInfo.type)) {
        view->SetActive(true);
        if (auto* reward = view->GetComponent<ExploreReward>()) {
            reward->InitContent(rewardInfo);
        }
    }
}

ExploreReward* UIEventItem::ShownReward() const {
    // Since initList() leaves at most one view on, the order of this list does not affect the
    // result.
    for (const auto* view :
         {&rewardGold, &rewardGem, &rewardExploreTicket, &rewardOrnament, &rewardWorkMan,
          &rewardSpecialGuest, &rewardSkin, &rewardAvatar, &rewardPiece}) {
        if (IsShown(*view)) {
            return view->Get()->GetComponent<ExploreReward>();
        }
    }
    return nullptr;
}

bool UIEventItem::HasClaim() const {
    const EventDataInfo* record = dataInfo();
    // count() comes first because at() throws on a missing id. An id stored with false counts as
    // not claimed.
    return record != nullptr && cfg && record->EventQuest.count(cfg->ID) != 0 &&
           record->EventQuest.at(cfg->ID);
}

UIEventItem::State UIEventItem::GetState() const {
    // Checked before the floor, so a paid mission stays claimed whatever the floor is.
    if (HasClaim()) {
        return State::Claimed;
    }
    const EventDataInfo* record = dataInfo();
    const int floor =
        record != nullptr ? EventDataInfo::GetEventFloorByKey(record->Key.value_or("")) : 0;
    // Reaching the floor is enough: with Condition 5, floor 4 is locked and floor 5 is claimable.
    // Without a record the floor counts as 0.
    return cfg && _hasReward && floor >= cfg->Condition ? State::Claimable : State::Locked;
}

void UIEventItem::RefreshBtn() {
    const State state = GetState();
    const bool claimed = state == State::Claimed;
    // A locked row shows the same claim text as a claimable one; the grey image tells them apart.
    SetShown(claimText, !claimed);
    SetShown(claimedText, claimed);
    engine::ui::Button* button = claimBtn.Get();
    if (button == nullptr) {
        return;
    }
    const bool interactable = state == State::Claimable;
    button->SetInteractable(interactable);
    if (auto* image = button->GetGameObject()->GetComponent<engine::ui::Image>()) {
        image->SetGrey(!interactable);
        glm::vec4 colour = image->Colour();
        // Written in all three states, since a reused row may still be at kClaimedAlpha. Claimed
        // is grey at 0.5, locked is grey at 1 and claimable is in full colour at 1.
        colour.a = claimed ? kClaimedAlpha : 1.0f;
        image->SetColour(colour);
    }
}

void UIEventItem::SendReward() {
    EventDataInfo* record = dataInfo();
    if (!cfg || record == nullptr) {
        return;
    }
    if (!_hasReward) {
        GameLog::Error(kClass, Format("SendReward():mission {0} of {1} has no reward item {2}",
                                      cfg->ID, _eventKey, cfg->RwdID));
        return;
    }
    // A claimed or locked mission pays nothing (a second press of the same frame, a caller
    // outside the button).
    if (GetState() != State::Claimable) {
        return;
    }
    // Stored first: whatever the grant raises cannot pay the mission a second time.
    record->EventQuest[cfg->ID] = true;
    // Granted by the reward service and shown in the reward-list popup, so a popup that cannot
    // open (another one showing) loses nothing.
    RewardController::SendRewards({rewardInfo});
    // Has to follow the store into EventQuest, because GetState() reads the claim back from there.
    RefreshBtn();
    EventListenerManager::Instance().Trigger(ListenerType::OnEventQuestClaimed);
    QelSdkEvent payload;
    // Event key and mission id together name the claim: key "abc" with mission 3 gives "abc_3".
    payload.type = Format("{0}_{1}", _eventKey, cfg->ID);
    QelSdk::logEvent("event_reward_claim", payload);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/reward");
    }
}

std::string UIEventItem::FloorText() const {
    const engine::ui::Text* text = floorText.Get();
    return text != nullptr ? text->GetText() : std::string();
}

}  // namespace hx
