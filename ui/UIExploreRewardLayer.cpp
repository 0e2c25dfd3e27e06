/*
 * Fills a popup with a strip of reward cards and, unless told otherwise, pays the rewards while it
 * opens. OnOpen sizes the strip, writes an optional ranking line, then walks the reward list once,
 * making a card and granting the reward in the same pass. Picking a card's template also sets the
 * flags for gold, gem and special guest, and PressClose reads those flags later to choose which
 * effects to trigger. Closing therefore pays nothing; it only announces effects and then closes
 * the panel.
 */
#include "ui/UIExploreRewardLayer.h"

#include <algorithm>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/UIHelp.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/RewardController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ExploreReward.h"
#include "world/PanelParticleExtension.h"

namespace hx {

namespace {

// A missing path is logged and returned as null rather than stopping the panel, so callers must
// test the result or pass it to something that accepts null.
engine::Transform* Child(engine::GameObject& iRoot, const char* iPath) {
    engine::Transform* found = iRoot.GetTransform().Find(iPath);
    if (found == nullptr) {
        GameLog::Error(UIExploreRewardLayer::NAME, std::string("layout has no ") + iPath);
    }
    return found;
}

// Accepts null so that a failed Child lookup can be passed straight in. The height is read back
// and kept, because SetSizeDelta replaces both dimensions.
void SetWidth(engine::Transform* iTransform, float iWidth) {
    if (iTransform == nullptr) {
        return;
    }
    if (auto* rect = iTransform->GetGameObject().GetComponent<engine::ui::RectTransform>()) {
        rect->SetSizeDelta(glm::vec2(iWidth, rect->SizeDelta().y));
    }
}

}  // namespace

// More than a lookup: gold, gem and special guest also set a flag that PressClose reads. The flag
// is set before any card exists, so the closing effect does not depend on the card being made. A
// kind that needs an effect on closing must set its flag here.
const engine::TemplateField* UIExploreRewardLayer::TemplateOf(RewardType iType) {
    switch (iType) {
        case RewardType::Gold:
            bGoldEffect = true;
            return &rewardGold;
        case RewardType::Gem:
            bGemEffect = true;
            return &rewardGem;
        case RewardType::ExploreTicket:
            return &rewardExploreTicket;
        case RewardType::Ornament:
            return &rewardOrnament;
        case RewardType::WorkMan:
            return &rewardWorkMan;
        case RewardType::SpecialGuest:
            bSpecialEffect = true;
            return &rewardSpecialGuest;
        case RewardType::Skin:
            return &rewardSkin;
        case RewardType::Piece:
            return &rewardPiece;
        case RewardType::Avatar:
            return &rewardAvatar;
        case RewardType::Collection:
            return &rewardCollection;
        default:
            return nullptr;  // None, Tips and Materials have no view here
    }
}

// Returns quietly when the kind has no template, the strip is missing or the template is empty.
// OnOpen relies on this, since it grants the reward after this call whatever happened to the card.
void UIExploreRewardLayer::ShowReward(const RewardDropInfo& iReward, engine::Transform* iContent) {
    const engine::TemplateField* tpl = TemplateOf(iReward.type);
    if (tpl == nullptr || iContent == nullptr || tpl->Empty()) {
        return;
    }
    engine::GameObject* made = tpl->Instantiate(*iContent);
    if (made == nullptr) {
        return;
    }
    made->SetActive(true);
    // Views sit side by side in the strip, 165 apart.
    if (auto* rect = made->GetComponent<engine::ui::RectTransform>()) {
        // The slot comes from the number of views kept so far, not from the index in the reward
        // list, so a reward without a card leaves no gap. The first three cards land at x = 20,
        // 185 and 350.
        rect->SetAnchoredPosition(
            glm::vec2(20.0f + 165.0f * static_cast<float>(rewards.size()), 0.0f));
    }
    if (auto* view = made->GetComponent<ExploreReward>()) {
        view->InitContent(iReward);
        rewards.push_back(view);
    }
}

void UIExploreRewardLayer::OnOpen(const UIDataPtr& iData) {
    auto data = std::dynamic_pointer_cast<UIExploreRewardLayerData>(iData);
    // Data of another type, or none, becomes an empty default, so _info is never null afterwards
    // and PressClose can read it unchecked.
    _info = data != nullptr ? data : std::make_shared<UIExploreRewardLayerData>();
    rewards.clear();
    engine::GameObject& root = *GetGameObject();
    const std::size_t count = _info->Datas().size();
    const float width = 165.0f * static_cast<float>(count) + 35.0f;
    engine::Transform* content = Child(root, "img_box/scrollView_reward/content");
    // The visible window stops growing at 535 while the content keeps its full width, which leaves
    // the rest to scrolling. Three rewards give 165 * 3 + 35 = 530 for both; four give 695 for the
    // content and 535 for the window.
    SetWidth(Child(root, "img_box/scrollView_reward"), std::min(width, 535.0f));
    SetWidth(content, width);
    if (engine::Transform* rank = Child(root, "img_box/txt_rank_info")) {
        // Hidden first, so that the line appears only when a ranking item came with the data.
        rank->GetGameObject().SetActive(false);
        if (_info->rankItem) {
            rank->GetGameObject().SetActive(true);
            // The saved event is looked up by its id and start time joined with an underscore: id
            // 7 and start 1700 give "7_1700".
            const std::string key = std::to_string(_info->rankItem->EventId) + "_" +
                                    std::to_string(_info->rankItem->StartTime);
            GameData& game = GameDataManager::Instance().GetGameData();
            if (EventDataInfo* event = game.playerInfo.GetEventDataByKey(key)) {
                Localization& texts = Localization::Instance();
                const std::string title = event->Title.value_or("");
                const std::string translated = texts.GetTranslation(title);
                // A title without a translation is shown as it is stored, rather than as an empty
                // name.
                const std::string shown = translated.empty() ? title : translated;
                if (auto* text = rank->GetGameObject().GetComponent<engine::ui::Text>()) {
                    text->SetText(texts.Get("UITexts_B_103",
                                            {shown, std::to_string(_info->rankItem->MyRankNo)}));
                }
            }
        }
    }
    for (const RewardDropInfo& reward : _info->Datas()) {
        ShowReward(reward, content);
        // Every listed reward is granted once, whether or not it has a card here (bricks have
        // none, and a card may fail to load).
        if (_info->autoSendReward) {
            RewardController::SendReward(reward, "");
        }
    }
    for (const char* name : {"img_box/btn_claim", "img_box/btn_close"}) {
        if (engine::Transform* button = Child(root, name)) {
            UIHelp::OnBtnClick(button->GetGameObject().GetComponent<engine::ui::Button>(),
                               [this] { PressClose(); });
        }
    }
}

void UIExploreRewardLayer::PressClose() {
    // Both buttons lead here, so a second press must not trigger the effects again.
    if (_closed) {
        return;
    }
    _closed = true;
    EventListenerManager& bus = EventListenerManager::Instance();
    // Needs both a gem reward in the list and the opener's consent; an opener can switch the
    // effect off through the data. Gold below follows the same rule, while the special guest
    // flight has no such switch.
    if (bGemEffect && _info->ShowGemEffect) {
        bus.Trigger(ListenerType::OnTopLayerGemChangeEff, {EventArg("UIGemPercent")});
    }
    if (bGoldEffect && _info->ShowGoldEffect) {
        bus.Trigger(ListenerType::OnTopLayerGoldChangeEff, {EventArg("UIOffLineLayer")});
    }
    if (bSpecialEffect) {
        auto flight = std::make_shared<PanelParticleEffData>();
        flight->EffectKey = "Effect_SpecialistFly";
        flight->TargetPanelName = "UIShopBtnLayer";
        flight->EffectType = PanelParticleEffType::Move;
        // The flight starts from the panel's own position, which is read here while the panel
        // still exists; CloseSelf has to stay after this block.
        flight->EffectParam = {GetGameObject()->GetTransform().Position(), std::string("btn_shop"),
                               4.0f};
        // Captures nothing from the panel, so it can still run once the panel is gone. It removes
        // the effect object it is handed, and a null one is ignored.
        flight->CallBack = [](engine::GameObject* iEffect) {
            if (iEffect != nullptr) {
                iEffect->GetScene().DestroyImmediate(iEffect);
            }
        };
        bus.Trigger(ListenerType::OnTrigPanelParticleEffect, {EventArg(flight)});
    }
    CloseSelf();
}

}  // namespace hx
