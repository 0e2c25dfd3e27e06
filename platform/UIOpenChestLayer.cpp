/*
 * Plays a chest's rewards back as a row of cards, driven by two coroutines and the player's taps.
 * StartShow waits out the box opening and shows the first card. From then on ShowCard puts up a
 * card with taps locked, CardShown unlocks them and moves the index on, and OnClickNext shows
 * another card or opens the summary. The index and the tap lock are the state these steps share.
 * Skipping stops the coroutines, and both ways end in OpenResult, which opens the summary once.
 */
#include "platform/UIOpenChestLayer.h"

#include <iterator>
#include <memory>

#include "core/AudioManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/PanelLevel.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "economy/RewardCard.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/UIChestResult.h"
#include "workers/GuestWidgets.h"

namespace hx {

namespace {

constexpr const char* kClass = "UIOpenChestLayer";

}  // namespace

// Without data of the expected type the reward list stays empty: the opening still plays, ShowCard
// finds nothing to show, and the next tap goes to the summary.
void UIOpenChestLayer::InitUI(const UIDataPtr& iData) {
    engine::GameObject& root = *GetGameObject();
    if (const auto* given = dynamic_cast<const UIOpenChestLayerData*>(iData.get())) {
        _rewards = given->datas;
        _special = given->bSpecial;
    }
    bClick = false;
    startAnim = BindChildObject(root, "startAnim");
    loopAnim = BindChildObject(root, "loopAnim");
    goldCard = BindChildObject(root, "loopAnim/goldCard");
    ornamentCard = BindChildObject(root, "loopAnim/ornamentCard");
    workerCard = BindChildObject(root, "loopAnim/workerCard");
    specialGuestCard = BindChildObject(root, "loopAnim/specialGuestCard");
    // Kept as a handle, so that GuestFigure and OnDestroy get null once the component is gone.
    _guestCard = engine::Handle<RewardCardGuest>(
        specialGuestCard != nullptr ? specialGuestCard->GetComponent<RewardCardGuest>() : nullptr);
    const std::vector<std::string>& sprites = _special ? specialSprites : normalSprites;
    const char* targets[] = {"startAnim/img_color", "img_bg", "startAnim/box",
                             "startAnim/box/box_Cap"};
    // Sprites and targets pair by position and the shorter list ends the loop: with three sprites,
    // the box lid keeps its layout picture.
    for (std::size_t i = 0; i < std::size(targets) && i < sprites.size(); ++i) {
        if (auto* image = BindChild<engine::ui::Image>(root, targets[i])) {
            image->SetSprite(sprites[i]);
        }
    }
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "btn_click"), [this] { OnClickNext(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "btn_next"), [this] { OnClickSkip(); });
    SetShown(loopAnim, false);
    // Started last, since the routine leads to ShowCard, which needs the cards and rewards set
    // above.
    StartRoutine(StartShow());
}

engine::Routine UIOpenChestLayer::StartShow() {
    SetShown(startAnim, true);
    if (auto* animator = GetGameObject()->GetComponent<engine::Animator>()) {
        animator->Play(kOpenClip);
    }
    // A fixed wait, not the clip's length, so kStartWait must be kept in step with the opening
    // clip.
    co_await engine::Seconds{kStartWait};
    curIndex = 0;
    ShowCard();
}

// A card missing from the layout gives null just like a kind without card, and ShowCard passes
// over both.
engine::GameObject* UIOpenChestLayer::CardFor(RewardType iType) const {
    switch (iType) {
        case RewardType::Gold:
            return goldCard;
        case RewardType::Ornament:
            return ornamentCard;
        case RewardType::WorkMan:
            return workerCard;
        case RewardType::SpecialGuest:
            return specialGuestCard;
        default:
            return nullptr;
    }
}

std::string UIOpenChestLayer::CardSound(const RewardDropInfo& iReward) {
    switch (iReward.type) {
        case RewardType::Gold:
        case RewardType::Ornament:
        case RewardType::WorkMan:
            return "Audio/white_box";
        case RewardType::SpecialGuest: {
            auto guest =
                EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iReward.entity_id);
            // A guest missing from the table counts as quality 0, so its card appears without a
            // sound.
            const int quality = guest != nullptr ? guest->Quality : 0;
            return quality == 3   ? "Audio/gold_box"
                   : quality == 2 ? "Audio/purple_box"
                   : quality == 1 ? "Audio/blue_box"
                                  : "";
        }
        default:
            return "";
    }
}

engine::GameObject* UIOpenChestLayer::GuestFigure() const {
    // The component stays reachable while its card is hidden, so without this check a drag over
    // another card would reach the unseen figure.
    if (specialGuestCard == nullptr || !specialGuestCard->ActiveSelf()) {
        return nullptr;
    }
    const RewardCardGuest* card = _guestCard.Get();
    return card != nullptr ? card->GetCharacterGO() : nullptr;
}

void UIOpenChestLayer::DragTo(const glm::vec2& iTo, float iFrameTime) {
    guest_widgets::DragTurn(GuestFigure(), rotateSpeed, touchPointStart, iTo, iFrameTime);
}

void UIOpenChestLayer::OnBeginDrag(engine::ui::PointerEventData& data) {
    touchPointStart = data.position;
}

void UIOpenChestLayer::OnDrag(engine::ui::PointerEventData& data) {
    DragTo(data.position, GetScene()->GetTime().DeltaTime());
}

void UIOpenChestLayer::OnDestroy() {
    // Asks the card directly, because GuestFigure gives none while the guest card is hidden, and a
    // figure turned earlier needs its reset then too.
    const RewardCardGuest* card = _guestCard.Get();
    if (engine::GameObject* figure = card != nullptr ? card->GetCharacterGO() : nullptr) {
        figure->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
    }
    Panel::OnDestroy();
}

engine::GameObject* UIOpenChestLayer::ShownCard() const {
    for (engine::GameObject* card : {goldCard, ornamentCard, workerCard, specialGuestCard}) {
        if (card != nullptr && card->ActiveSelf()) {
            return card;
        }
    }
    return nullptr;
}

// Shows the card of curIndex. A reward of a kind without card is passed over (the table is
// meant to hold only the four kinds with cards), so the reveal goes on to the next one.
void UIOpenChestLayer::ShowCard() {
    bClick = false;
    while (curIndex < static_cast<int>(_rewards.size()) &&
           CardFor(_rewards[static_cast<std::size_t>(curIndex)].type) == nullptr) {
        GameLog::Error(kClass,
                       Format("ShowCard():no card for reward type {0}",
                              static_cast<int>(_rewards[static_cast<std::size_t>(curIndex)].type)));
        ++curIndex;
    }
    if (curIndex >= static_cast<int>(_rewards.size())) {
        bClick = true;  // the next tap goes to the summary
        return;
    }
    const RewardDropInfo& reward = _rewards[static_cast<std::size_t>(curIndex)];
    SetShown(loopAnim, true);
    // All cards go off first, so that one at most is active; ShownCard returns the first active
    // card it meets.
    for (engine::GameObject* card : {goldCard, ornamentCard, workerCard, specialGuestCard}) {
        SetShown(card, false);
    }
    engine::GameObject* card = CardFor(reward.type);
    const std::string sound = CardSound(reward);
    if (!sound.empty()) {
        AudioManager::Instance()->PlaySound(sound);
    }
    card->SetActive(true);
    if (auto* view = card->GetComponent<RewardCard>()) {
        view->initContent(reward);
    }
    // Stays 0 without an animator, so CardShown then unlocks taps with no animation to wait for.
    float length = 0.0f;
    if (auto* animator = GetGameObject()->GetComponent<engine::Animator>()) {
        animator->Play(kCardClip);
        length = animator->GetClipLength(kCardClip);
    }
    StartRoutine(CardShown(length));
}

engine::Routine UIOpenChestLayer::CardShown(float iLength) {
    co_await engine::Seconds{iLength};
    bClick = true;
    // The index names the shown card during its animation and the next one afterwards. With two
    // rewards it is 1 after the first card and 2 after the second, which sends the next tap to the
    // summary.
    curIndex += 1;
}

void UIOpenChestLayer::OnClickNext() {
    if (!bClick) {
        return;
    }
    if (curIndex < static_cast<int>(_rewards.size())) {
        ShowCard();
        return;
    }
    SetShown(startAnim, false);
    SetShown(loopAnim, false);
    OpenResult();
}

void UIOpenChestLayer::OnClickSkip() {
    // A StartShow still waiting would otherwise bring up a card and its sound after the summary
    // has opened.
    StopAllRoutines();
    if (auto* animator = GetGameObject()->GetComponent<engine::Animator>()) {
        animator->SetEnabled(false);
    }
    OpenResult();
}

void UIOpenChestLayer::OpenResult() {
    if (_resultOpened) {
        return;
    }
    _resultOpened = true;
    auto data = std::make_shared<UIChestResultData>();
    data->Datas(_rewards);
    data->Special(_special);
    UIMgr::OpenPanel(UIChestResult::NAME, data, PanelLevel::Toast);
}

}  // namespace hx
