/*
 * Shows the running boost and applies its effects, and pops up a toast for workers. Refresh takes
 * the time left from the player's SpeedUpTime and the earnings clock, and from it sets the
 * countdown, the workers' rates, the music, the gold overlay and the button. Update calls it every
 * frame during a boost and otherwise only when a watched value changes. Toasts run apart from
 * this: OnToastTrigger gives a worker a slot in toastDic or queues the id, and FreeSlot passes a
 * freed slot to the queue.
 */
#include "economy/UISpeedUpLayer.h"

#include <cstdio>
#include <string>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "core/UITextsType.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"
#include "economy/UISpeedUpEffLayer.h"
#include "economy/UISpeedUpPanelLayer.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "merge/UIMergeLayer.h"
#include "platform/AdPointsController.h"
#include "platform/QelSdk.h"
#include "world/BuildingManager.h"
#include "world/HouseController.h"

namespace hx {

namespace {

constexpr const char* kBoostMusic = "Audio/speed_up_bgm";
constexpr const char* kToastClip = "pnl_toast";

// Logs a missing child and returns null, which SetActive accepts, so an incomplete layout loses
// only the mark concerned.
engine::GameObject* ChildObject(engine::GameObject& iPanel, const char* iPath) {
    engine::Transform* t = iPanel.GetTransform().Find(iPath);
    if (t == nullptr) {
        GameLog::Error(UISpeedUpLayer::NAME, std::string("layout has no ") + iPath);
    }
    return t != nullptr ? &t->GetGameObject() : nullptr;
}

void SetActive(engine::GameObject* iObject, bool iActive) {
    // Skips objects already in the wanted state, since Refresh comes through here every frame
    // during a boost.
    if (iObject != nullptr && iObject->ActiveSelf() != iActive) {
        iObject->SetActive(iActive);
    }
}

// Whole minutes and seconds: "03:00"; a boost of more than an hour shows "75:00".
std::string MinutesSeconds(std::int64_t iSeconds) {
    char text[32];
    // The width of 2 is a minimum, so 185 gives "03:05" and 6000 gives "100:00". The casts match
    // the format on platforms where int64_t is not long long.
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(iSeconds / 60),
                  static_cast<long long>(iSeconds % 60));
    return text;
}

const char* ClickEvent() {
    return BuildingManager::Instance().isEventScene ? "event_coins_x2_click" : "coins_x2_click";
}

}  // namespace

void UISpeedUpLayer::InitUI(const UIDataPtr&) {
    UIMergeLayer::EnsureSprites();
    engine::GameObject& root = *GetGameObject();
    layer_event = ChildObject(root, "layer_event");
    img_incomeBuff = ChildObject(root, "img_incomeBuff");
    img_time = ChildObject(root, "img_time");
    txt_time = BindChild<engine::ui::Text>(root, "img_time/txt_time");
    img_manager_time = ChildObject(root, "img_manager_time");
    txt_manager_time = BindChild<engine::ui::Text>(root, "img_manager_time/txt_manager_time");
    btn_speedUp = BindChild<engine::ui::Button>(root, "btn_speedUp");
    txt_addTime = BindChild<engine::ui::Text>(root, "btn_speedUp/txt_addTime");
    layer_free = ChildObject(root, "btn_speedUp/layer_free");
    toast_parent = ChildObject(root, "toast_parent");
    if (txt_addTime != nullptr) {
        // time is in seconds and the text wants whole minutes. It is written once here, not by
        // Refresh.
        txt_addTime->SetText(Localization::Instance().Get(
            UIHelp::GetUITextById(UITextsType::SpeedKeep), {std::to_string(time / 60)}));
    }
    UIHelp::OnBtnClick(btn_speedUp, [this] { PressSpeedUp(); });
}

void UISpeedUpLayer::RegisterUIEvent() {
    toastDic.clear();
    // FirstFreeSlot looks only at the keys in this map, so without these entries no slot would
    // ever be found and every toast would stay in the queue.
    for (int i = 0; i < intMaxSpawnCount; ++i) {
        toastDic[i] = false;
    }
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.AddEventListener(ListenerType::AddSpeedUpTime, this, [this] { Refresh(); });
    bus.AddEventListener(ListenerType::OnWorkerToastTrigger, this, [this](const EventArgs& a) {
        // An event without an int as its first argument is ignored.
        if (!a.empty() && a[0].Is<int>()) {
            OnToastTrigger(a[0].Get<int>());
        }
    });
    Refresh();
}

void UISpeedUpLayer::OnClose() {
    // The listeners hold a plain this, so they must be gone from the bus before the panel is.
    EventListenerManager::Instance().RemoveEventListener(this);
}

void UISpeedUpLayer::Update() {
    // While a boost runs every frame raises the workers' rates. Otherwise a frame shows
    // something new only once a second has passed or a value the panel shows has changed.
    if (!bSpeedUp) {
        GameData* data = GameDataManager::Instance().FindGameData();
        if (data == nullptr) {
            return;
        }
        const PlayerDataInfo& player = data->playerInfo;
        // Holds what an idle Refresh depends on. A value newly shown there belongs in this key
        // too, or its change waits for the next tick of the clock. canChangeMusic is included
        // because the idle branch brings the house music back when it turns true.
        const RefreshKey key{EarningController::Instance().Now(), player.SpeedUpTime,
                             player.SupervisorBuffTime, BuildingManager::Instance().isEventScene,
                             HouseController::canChangeMusic};
        if (key == refreshed_) {
            return;
        }
        refreshed_ = key;
    }
    Refresh();
}

void UISpeedUpLayer::Refresh() {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return;
    }
    PlayerDataInfo& player = data->playerInfo;
    const bool eventScene = BuildingManager::Instance().isEventScene;
    bool anyEvent = false;
    for (auto& [key, record] : player.EventDatas) {
        if (record.IsValid()) {
            anyEvent = true;
            break;
        }
    }
    // A running event counts from the level that opens the events: below it the player cannot
    // take part, and the mark would promise what the HUD does not offer.
    const bool eventsOpen = player.UserLevel() >= ConstValue::GetUnlockLevel(FuncUnLockType::Event);
    // The event mark belongs to the normal scene and the income mark below to the event scene, so
    // the two are not shown together.
    SetActive(layer_event, anyEvent && eventsOpen && !eventScene);
    const EventPurchaseInfo* purchase = eventScene ? player.GetCurEventPurchaseInfo() : nullptr;
    SetActive(img_incomeBuff, purchase != nullptr && purchase->IncomeBuff);

    EventListenerManager& bus = EventListenerManager::Instance();
    AudioManager* audio = AudioManager::Instance();
    // SpeedUpTime is the moment the boost ends, not its length: an end of 1000 at clock 940 leaves
    // 60 seconds. Widening before the subtraction keeps it signed, so a boost long past comes out
    // negative.
    const std::int64_t remaining =
        static_cast<std::int64_t>(player.SpeedUpTime) - EarningController::Instance().Now();
    if (remaining <= 0) {
        SetActive(img_time, false);
        // Kept because bSpeedUp is cleared before the music check below, which needs to know that
        // the boost ended in this very call.
        const bool ended = bSpeedUp;
        if (bSpeedUp) {
            // Sent once, on the change from running to ended, to put the workers back to rate 1;
            // an idle refresh must not repeat it.
            bus.Trigger(ListenerType::OnManSpeedUp, {EventArg(1.0f)});
            bus.Trigger(ListenerType::AddSpeedUpEnd);
            player.SpeedUpCount = 1;
        }
        bSpeedUp = false;
        // The house's own music comes back at the end (or later, once music may change again);
        // asking only then keeps an idle frame from looking up the house.
        if (HouseController::canChangeMusic && audio != nullptr &&
            (ended || audio->GetCurrentMusicClipName() == kBoostMusic)) {
            audio->ChangeBGM(true);
        }
    } else {
        SetActive(img_time, true);
        // Repeated on each refresh while the boost runs, unlike the single reset at its end.
        bus.Trigger(ListenerType::OnManSpeedUp,
                    {EventArg(WORK_SPEEDUP_RATE), EventArg(WORK_CRITICAL_RATE)});
        // Refresh runs per frame but the text changes per second, so it is rebuilt only for a new
        // value.
        if (txt_time != nullptr && remaining != shownTime_) {
            txt_time->SetText(MinutesSeconds(remaining));
        }
        shownTime_ = remaining;
        bSpeedUp = true;
        HouseController::SwitchMusic(kBoostMusic);
        UIManager* ui = UIManager::Instance();
        // The overlay may still be loading from an earlier frame; without the IsLoading test each
        // frame until it opened would ask for it again.
        if (ui != nullptr && !ui->IsOpen(UISpeedUpGoldEffLayer::NAME) &&
            !ui->IsLoading(UISpeedUpGoldEffLayer::NAME)) {
            UIMgr::OpenPanel(UISpeedUpGoldEffLayer::NAME, PanelLevel::AnimationUnderPage);
        }
    }
    SetActive(layer_free, false);
    if (btn_speedUp != nullptr) {
        // Hidden while 30 seconds or more remain and back at 29, so the boost can be extended
        // shortly before it ends.
        SetActive(btn_speedUp->GetGameObject(), remaining <= 0 || remaining < 30);
    }
    SetActive(img_manager_time, player.SupervisorBuffTime > 0);
    // SupervisorBuffTime is used as the seconds left, without subtracting the clock as for
    // SpeedUpTime.
    if (txt_manager_time != nullptr && player.SupervisorBuffTime > 0 &&
        player.SupervisorBuffTime != shownManager_) {
        txt_manager_time->SetText(MinutesSeconds(player.SupervisorBuffTime));
        shownManager_ = player.SupervisorBuffTime;
    }
}

bool UISpeedUpLayer::SpeedUpButtonShown() const {
    return btn_speedUp != nullptr && btn_speedUp->GetGameObject()->ActiveSelf();
}

void UISpeedUpLayer::PressSpeedUp() {
    UIMgr::OpenPanel(UISpeedUpPanelLayer::NAME, PanelLevel::Common);
    AdPointsController::Instance().TriggerAdPoint(EAdPointType::AccelerateClick);
    QelSdk::logEvent(ClickEvent());
}

// The map is walked in key order, so the lowest free slot wins; -1 means all are busy.
int UISpeedUpLayer::FirstFreeSlot() const {
    for (const auto& [slot, busy] : toastDic) {
        if (!busy) {
            return slot;
        }
    }
    return -1;
}

void UISpeedUpLayer::OnToastTrigger(int iId) {
    const int slot = FirstFreeSlot();
    if (slot < 0) {
        workmanIdIntList.push_back(iId);
        return;
    }
    // Marked busy before ShowToast, which frees the slot again if the toast cannot be made;
    // marking it afterwards would leave it taken for good.
    toastDic[slot] = true;
    ShowToast(slot, iId);
}

// Leaves out slots whose toast object has already been destroyed.
std::map<int, engine::GameObject*> UISpeedUpLayer::Toasts() const {
    std::map<int, engine::GameObject*> out;
    for (const auto& [slot, handle] : toasts_) {
        if (engine::GameObject* go = handle.Get()) {
            out[slot] = go;
        }
    }
    return out;
}

// Expects the slot to be marked busy by the caller. The slot is given back when the clip's time is
// over, or at once on failure.
void UISpeedUpLayer::ShowToast(int iSlot, int iId) {
    auto row = EntityData_ManCfgMgr::Instance().GetDataByID(iId);
    engine::GameObject* toast = row != nullptr && toast_parent != nullptr && !pnl_toast.Empty()
                                    ? pnl_toast.Instantiate(toast_parent->GetTransform())
                                    : nullptr;
    if (toast == nullptr) {
        if (row == nullptr) {
            GameLog::Error(NAME, Format("ShowToast():no Man row {0}", iId));
        }
        // This may start the next queued toast from inside this call. The chain ends because each
        // step takes one id off the queue.
        FreeSlot(iSlot);
        return;
    }
    toast->SetActive(true);
    engine::Transform& t = toast->GetTransform();
    t.SetLocalScale(glm::vec3(1.0f));
    if (auto* rect = toast->GetComponent<engine::ui::RectTransform>()) {
        // The slot sets the height: slot 0 sits at 0 and slot 2 two offsets lower, so toasts on
        // show together do not cover each other.
        rect->SetAnchoredPosition({-83.0f, -static_cast<float>(intOffsetY * iSlot)});
    } else {
        t.SetLocalPosition({-83.0f, -static_cast<float>(intOffsetY * iSlot), 0.0f});
    }
    if (engine::Transform* icon = t.Find("ANI/Mask/img_icon")) {
        if (auto* image = icon->GetGameObject().GetComponent<engine::ui::Image>()) {
            image->SetSprite(row->Icon);
            image->SetNativeSize();
        }
    }
    if (engine::Transform* coin = t.Find("ANI/img_bg/txt_coin")) {
        if (auto* text = coin->GetGameObject().GetComponent<engine::ui::Text>()) {
            const double perSec = EarningController::Instance().CalculateGoldPerSecPerWorkById(iId);
            text->SetText(Format("+{0}/s", UIHelp::CvtDouble(perSec)));
        }
    }
    // Stays 0 without an animator or its clip; the routine then removes the toast without a real
    // wait instead of blocking the slot.
    float length = 0.0f;
    if (engine::Transform* ani = t.Find("ANI")) {
        if (auto* animator = ani->GetGameObject().GetComponent<engine::Animator>()) {
            animator->SetEnabled(true);
            if (animator->HasClip(kToastClip)) {
                length = animator->GetClipLength(kToastClip);
            }
        }
    }
    // Stored before the routine starts, since the routine finds its toast by slot.
    toasts_[iSlot] = engine::Handle<engine::GameObject>(toast);
    // The values are passed as parameters, not captured: a coroutine copies its parameters into
    // its own frame, while captures live in the lambda object, which is gone once this statement
    // ends and before the wait is over.
    StartRoutine([](UISpeedUpLayer* self, int slot, float seconds) -> engine::Routine {
        co_await engine::Seconds{seconds};
        if (auto it = self->toasts_.find(slot); it != self->toasts_.end()) {
            if (engine::GameObject* go = it->second.Get()) {
                engine::Destroy(go);
            }
            // Must come before FreeSlot, which can put the next toast under the same slot; erasing
            // afterwards would drop the new entry.
            self->toasts_.erase(it);
        }
        self->FreeSlot(slot);
    }(this, iSlot, length));
}

// Hands the slot on in order of arrival: with 7 and 9 queued and all other slots busy, freeing
// slot 1 shows 7 there while 9 waits on.
void UISpeedUpLayer::FreeSlot(int iSlot) {
    toastDic[iSlot] = false;
    if (workmanIdIntList.empty()) {
        return;
    }
    // Cannot be -1 here, as iSlot was freed just above, but a lower slot that is also free is
    // taken first.
    const int slot = FirstFreeSlot();
    const int id = workmanIdIntList.front();
    // Taken off the queue before ShowToast, because a failure there comes back into this method
    // and would otherwise pick the same id without end.
    workmanIdIntList.erase(workmanIdIntList.begin());
    toastDic[slot] = true;
    ShowToast(slot, id);
}

}  // namespace hx
