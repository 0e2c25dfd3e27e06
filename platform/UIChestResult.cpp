#include "platform/UIChestResult.h"

#include <iterator>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "economy/RewardCard.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace hx {

namespace {

constexpr float kCardScale = 0.7f;
constexpr float kCardStepX = 220.0f;
constexpr float kCardStepY = 300.0f;
constexpr float kCardTop = 300.0f;

}  // namespace

engine::GameObject* UIChestResult::Card(int i) const {
    return i >= 0 && i < CardCount() ? cards[static_cast<std::size_t>(i)].Get() : nullptr;
}

void UIChestResult::InitUI(const UIDataPtr& iData) {
    engine::GameObject& root = *GetGameObject();
    const auto* given = dynamic_cast<const UIChestResultData*>(iData.get());
    const bool special = given != nullptr && given->bSpecial;
    engine::Transform* content = root.GetTransform().Find("img_bg/scroll/content");
    if (content == nullptr) {
        GameLog::Error(NAME, "layout has no img_bg/scroll/content");
    }
    if (given != nullptr && content != nullptr) {
        for (const RewardDropInfo& reward : given->datas) {
            const engine::TemplateField* tpl = nullptr;
            switch (reward.type) {
                case RewardType::Gold:
                    tpl = &goldCard;
                    break;
                case RewardType::Ornament:
                    tpl = &ornamentCard;
                    break;
                case RewardType::WorkMan:
                    tpl = &workerCard;
                    break;
                case RewardType::SpecialGuest:
                    tpl = &specialGuestCard;
                    break;
                default:
                    break;
            }
            if (tpl == nullptr || !*tpl) {
                continue;  // a kind without card gets none
            }
            engine::GameObject* card = tpl->Instantiate(*content);
            if (card == nullptr) {
                continue;
            }
            card->SetActive(true);
            // Three cards a row, shrunk to fit nine on the page.
            const int at = static_cast<int>(cards.size());
            card->GetTransform().SetLocalScale(glm::vec3(kCardScale));
            if (auto* rect = card->GetComponent<engine::ui::RectTransform>()) {
                rect->SetAnchoredPosition(
                    glm::vec2(static_cast<float>(at % 3 - 1) * kCardStepX,
                              kCardTop - static_cast<float>(at / 3) * kCardStepY));
            }
            if (auto* view = card->GetComponent<RewardCard>()) {
                view->initContent(reward);
            }
            cards.emplace_back(card);
        }
    }
    const std::vector<std::string>& sprites = special ? specialSprites : normalSprites;
    const char* targets[] = {"img_bg", "img_bg/img_titleBG"};
    for (std::size_t i = 0; i < std::size(targets) && i < sprites.size(); ++i) {
        if (auto* image = BindChild<engine::ui::Image>(root, targets[i])) {
            image->SetSprite(sprites[i]);
        }
    }
    UIMgr::ClosePanel(UIOpenChestLayer::NAME);
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_bg/btn_claim"), [this] {
        CloseSelf();
        AudioManager::Instance()->PlaySound("Audio/collect_resource");
    });
}

void UIChestResult::OnDestroy() {
    Panel::OnDestroy();
    EventListenerManager::Instance().Trigger(ListenerType::OnRefreshSpecialWorkerData);
    EventListenerManager::Instance().Trigger(ListenerType::OnRefreshDispatchLayer);
}

}  // namespace hx
