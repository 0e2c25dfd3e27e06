/*
 * Keeps the exploration button in step with the save data by polling it each frame, and opens the
 * exploration panel on a click. Awake looks up the parts that Start and Update use, so it has to
 * run first. The lock picture and the click both ask RedPointController whether exploration is
 * open, so they follow the same rule.
 */
#include "ui/ExploreBtn.h"

#include <string>

#include "core/EventListenerManager.h"
#include "core/FeatureLock.h"
#include "core/Format.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/Transform.h"
#include "platform/QelSdk.h"
#include "progression/RedPointController.h"

namespace hx {

namespace {

engine::GameObject* ChildOf(engine::GameObject& iRoot, const char* iName) {
    engine::Transform* t = iRoot.GetTransform().Find(iName);
    return t != nullptr ? &t->GetGameObject() : nullptr;
}

}  // namespace

void ExploreBtn::Awake() {
    engine::GameObject& self = *GetGameObject();
    btn_explore = self.GetComponent<engine::ui::Button>();
    img_redPoint = ChildOf(self, "img_redPoint");
    img_lock = ChildOf(self, "img_lock");
    FeatureLock::ShowLevel(img_lock.Get(), FuncUnLockType::Explore);
    // The count is optional: without this child the handle stays empty and Update skips the text.
    if (engine::GameObject* count = ChildOf(self, "txt_exploreCount")) {
        txt_exploreCount = count->GetComponent<engine::ui::Text>();
    }
}

void ExploreBtn::Start() {
    UIHelp::OnBtnClick(btn_explore.Get(), [this] { OnClick(); });
}

void ExploreBtn::Update() {
    const int tickets = GameDataManager::Instance().GetGameData().exploreDataInfo.ExploreTicket();
    // The text is rebuilt only when the number changes. The field starts at -1, so even a count of
    // 0 is written on the first frame; 7 tickets of 10 read "7/10".
    if (tickets != shownTickets_) {
        shownTickets_ = tickets;
        if (engine::ui::Text* text = txt_exploreCount.Get()) {
            text->SetText(Format("{0}/{1}", tickets, ConstValue::EXPLORE_TICKET_MAX));
        }
    }
    const bool unlocked = RedPointController::UpdateLockExploreTicket();
    if (engine::GameObject* red = img_redPoint.Get()) {
        red->SetActive(RedPointController::UpdateRedPointExploreTicket());
    }
    if (engine::GameObject* lock = img_lock.Get()) {
        lock->SetActive(!unlocked);
    }
}

void ExploreBtn::OnClick() {
    QelSdk::logEvent("explore_ui_click");
    // The lock is tested again at the click, because the lock picture does not block the button.
    if (!RedPointController::UpdateLockExploreTicket()) {
        UIHelp::ShowTip(PopTipsType::ExploreUnlock,
                        std::to_string(ConstValue::GetUnlockLevel(FuncUnLockType::Explore)));
        return;
    }
    UIMgr::OpenPanel("UIExploreLayer", PanelLevel::PopUI);
}

void ExploreBtn::OnDestroy() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

}  // namespace hx
