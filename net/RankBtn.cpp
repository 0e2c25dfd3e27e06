/*
 * Runs a button whose red point follows a counter in the saved game. Start wires the click and the
 * friend event, then launches a routine that refreshes the point on a timer. A click opens the
 * rank panel with a flag that tells it whether ranking rows were already in memory.
 */
#include "net/RankBtn.h"

#include <memory>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "net/RankDataManager.h"
#include "net/UIRankLayer.h"
#include "platform/QelSdk.h"

namespace hx {

void RankBtn::Start() {
    InitializeView();
    StartRoutine(CheckPoint());
}

void RankBtn::InitializeView() {
    btn_rank = GetGameObject()->GetComponent<engine::ui::Button>();
    // The button may sit on this object itself or on a child named btn_rank.
    if (btn_rank == nullptr) {
        btn_rank = BindChild<engine::ui::Button>(*GetGameObject(), "btn_rank");
    }
    if (engine::Transform* point = GetGameObject()->GetTransform().Find("img_redPoint")) {
        img_redPoint = &point->GetGameObject();
    } else {
        GameLog::Error(GetGameObject()->Name(), "layout has no img_redPoint");
    }
    EventListenerManager::Instance().AddEventListener(
        ListenerType::OnStealFriend, this, EventListenerManager::Callback([this] { ShowPoint(); }));
    if (btn_rank != nullptr) {
        btn_rank->OnClick().AddListener([this] {
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->PlaySound("Audio/touch");
            }
            OnClick();
        });
    }
    ShowPoint();
}

engine::Routine RankBtn::CheckPoint() {
    for (;;) {
        // The wait comes first because InitializeView has already drawn the point; the first
        // recheck follows 5 seconds later.
        co_await engine::Seconds{checkInterval};
        ShowPoint();
    }
}

void RankBtn::RefreshPoint() {
    GameData* data = GameDataManager::Instance().FindGameData();
    // Without game data the point is hidden, the same as with a count of 0.
    const bool visible = data != nullptr && data->otherInfo.UnlockFriendClick > 0;
    if (img_redPoint != nullptr) {
        img_redPoint->SetActive(visible);
    }
}

void RankBtn::ShowPoint() {
    RefreshPoint();
}

void RankBtn::HidePoint() {
    RefreshPoint();
}

void RankBtn::OnClick() {
    HidePoint();
    auto data = std::make_shared<UIRankLayerData>();
    // The flag reflects the list at the moment of the click. It stays true for this opening even
    // if the pull requested here fills the list later; the next click then takes the other branch.
    if (RankDataManager::globalRankList.empty()) {
        RankDataManager::PushSelfDataToGlobalRanking();
        data->isNetWorkError = true;
    } else {
        data->isNetWorkError = false;
    }
    UIMgr::OpenPanel<UIRankLayer>(data);
    QelSdk::logEvent("social_click");
}

void RankBtn::OnDestroy() {
    StopAllRoutines();
    // The event callback captures this, so it has to go before the object does, or a later
    // OnStealFriend would call into a destroyed button.
    EventListenerManager::Instance().RemoveEventListener(this);
}

}  // namespace hx
