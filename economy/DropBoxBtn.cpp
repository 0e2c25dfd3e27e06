/*
 * Runs the button as a set of timers counted down in Update. Frame time goes to
 * EarningController::DorpBoxCD, which writes the stored count into the save and raises
 * OnUpdateDropBox; UpdateCount then starts the arrival animation, and UpdateUI copies the count to
 * the label when it ends. A tap goes from PressBtn to SendItem, which reserves a board slot and
 * sets isAnim; Update moves the icon, and FinishFlight unlocks the slot and clears isAnim. The
 * saved count is the source of truth, and textContent and the label trail it while boxes arrive.
 */
#include "economy/DropBoxBtn.h"

#include <charconv>
#include <glm/geometric.hpp>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "merge/MergeController.h"
#include "net/ServerUtil.h"
#include "platform/QelSdk.h"
#include "world/BuildingManager.h"

namespace hx {

namespace {

// Fetched on each use and not kept, because the save root is made anew when a save is reloaded.
OtherDataInfo& Other() {
    return GameDataManager::Instance().GetGameData().otherInfo;
}

bool InEvent() {
    return BuildingManager::Instance().isEventScene;
}

engine::GameObject* ChildObject(engine::GameObject& iRoot, const char* iPath) {
    engine::Transform* t = iRoot.GetTransform().Find(iPath);
    if (t == nullptr) {
        GameLog::Error(DropBoxBtn::NAME, std::string("missing child ") + iPath);
        return nullptr;
    }
    return &t->GetGameObject();
}

void Show(engine::GameObject* iObject, bool iShow) {
    if (iObject != nullptr) {
        iObject->SetActive(iShow);
    }
}

// A remote whole number: a JSON integer, or a string holding one.
std::optional<int> RemoteInt(const engine::json::Document& iConfig, const char* iKey) {
    if (!iConfig.contains(iKey)) {
        return std::nullopt;
    }
    const auto& v = iConfig[iKey];
    if (v.is_number_integer()) {
        return v.get<int>();
    }
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        int out = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // The whole string must be the number: "30s", "30.5" and " 30" are refused, as are an
        // empty string and a value too large for int.
        if (ec == std::errc() && end == s.data() + s.size()) {
            return out;
        }
    }
    return std::nullopt;
}

}  // namespace

float DropBoxBtn::InitMaxCD() {
    const auto cfg = ServerUtil::GetRemoteConfigByCfgId(ERemoteCfg::DropBoxCD);
    return MaxCDFrom(cfg ? &*cfg : nullptr);
}

float DropBoxBtn::MaxCDFrom(const engine::json::Document* iEntry) {
    EarningController& earning = EarningController::Instance();
    if (iEntry == nullptr || !iEntry->is_object() || !iEntry->contains("config") ||
        !(*iEntry)["config"].is_object()) {
        return earning.GetDefultMaxCD();
    }
    const auto& config = (*iEntry)["config"];
    const std::optional<int> lo = RemoteInt(config, "timeMin");
    const std::optional<int> hi = RemoteInt(config, "timeMax");
    // An inverted, empty or non-positive range would draw from nothing.
    if (!lo || !hi || *lo <= 0 || *hi - 1 < *lo) {
        GameLog::Warning(NAME, "InitMaxCD():the remote timeMin/timeMax are unusable, using " +
                                   std::to_string(kDefaultMinCD) + ".." +
                                   std::to_string(kDefaultMaxCD - 1));
        return earning.GetDefultMaxCD();
    }
    // Random includes both ends, hence the minus 1: 20 and 26 draw 20 to 25. The result is at
    // least 1, as DorpBoxCD does nothing for an interval that is not positive.
    return static_cast<float>(earning.Random(*lo, *hi - 1));
}

void DropBoxBtn::Bind() {
    engine::GameObject& root = *GetGameObject();
    if (engine::Transform* t = root.GetTransform().Find("btn")) {
        btn = t->GetGameObject().GetComponent<engine::ui::Button>();
    }
    if (engine::Transform* t = root.GetTransform().Find("txt_count")) {
        txt_count = t->GetGameObject().GetComponent<engine::ui::Text>();
    }
    img_btnIcon = ChildObject(root, "img_btnIcon");
    go_move = ChildObject(root, "anim/go_move");
    anim = ChildObject(root, "anim");
    dropAnim = ChildObject(root, "dropAnim");
    gEff = ChildObject(root, "anim/gEff");
    showEnoughEff = ChildObject(root, "showEnoughEff");
    layer_prefab = ChildObject(root, "layer_prefab");
    if (layer_prefab != nullptr) {
        engine::Transform& pool = layer_prefab->GetTransform();
        // Takes up to two effect instances; with fewer children the rest stay null. They start
        // inactive because ShowClickEffect takes an inactive instance as free.
        for (std::size_t i = 0; i < 2 && i < pool.ChildCount(); ++i) {
            prefabs[i] = &pool.GetChild(i)->GetGameObject();
            prefabs[i]->SetActive(false);
        }
        prefab_clickEff = prefabs[0];
    }
}

void DropBoxBtn::Start() {
    Bind();
    EventListenerManager::Instance().AddEventListener(ListenerType::OnUpdateDropBox, this,
                                                      [this] { UpdateCount(); });
    UIHelp::OnBtnClick(
        btn, [this] { PressBtn(); }, true, "Audio/touch");
    maxCD = InitMaxCD();
    UpdateUI();
    Show(anim, false);
    Show(gEff, false);
    Show(dropAnim, false);
}

void DropBoxBtn::OnDestroy() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

void DropBoxBtn::Update() {
    const float dt = GetGameObject()->GetScene().GetTime().DeltaTime();
    if (bDropAnim) {
        dropLeft_ -= dt;
        if (dropLeft_ <= 0.0f) {
            ShowClickEffect();
            // Cleared before the accrual below, so a box that falls due in the same frame can
            // start its own arrival. UpdateUI reads the saved count, so boxes added during the
            // animation appear with it.
            bDropAnim = false;
            UpdateUI();
        }
    }
    // Accrual after the arrival countdown: an arrival it starts plays from the next frame.
    OtherDataInfo& other = Other();
    // Accrual stops when the store is full and the label says so. While the label still trails,
    // DorpBoxCD goes on being called, but at the maximum it just holds the count there and sets
    // the cooldown to 0.
    if (!(other.DropBoxCount() >= ConstValue::MAX_DROP_BOX_COUNT &&
          textContent == other.DropBoxCount())) {
        EarningController::Instance().DorpBoxCD(dt, maxCD);
    }
    for (int i = 0; i < 2; ++i) {
        if (clickLeft_[i] > 0.0f) {
            clickLeft_[i] -= dt;
            if (clickLeft_[i] <= 0.0f) {
                Show(prefabs[i], false);
            }
        }
    }
    if (!isAnim) {
        return;
    }
    if (waitLeft_ > 0.0f) {
        waitLeft_ -= dt;
        return;
    }
    moveDone_ += dt;
    // A flight of 750 pixels lasts 0.5 s at kFlightSpeed, so 0.25 s in, k is 0.5. A zero distance
    // gives k = 1 at once instead of a division by zero.
    const float k = moveTime_ > 0.0f ? std::min(1.0f, moveDone_ / moveTime_) : 1.0f;
    if (go_move != nullptr) {
        go_move->GetTransform().SetPosition(from_ + (to_ - from_) * k);
    }
    if (k >= 1.0f) {
        FinishFlight();
    }
}

void DropBoxBtn::UpdateUI() {
    const int count = Other().DropBoxCount();
    Show(img_btnIcon, count > 0);
    const std::string shown = std::to_string(count);
    if (txt_count != nullptr) {
        if (txt_count->GetText() != shown) {
            PlayState(txt_count->GetGameObject()->GetComponent<engine::Animator>(), "txt_cnt");
        }
        txt_count->SetText(shown);
    }
    textContent = count;
    Show(showEnoughEff, shown == "3");
}

void DropBoxBtn::UpdateCount() {
    int shown = 0;
    if (txt_count != nullptr) {
        const std::string& s = txt_count->GetText();
        std::from_chars(s.data(), s.data() + s.size(), shown);
    }
    // A label that is not a number reads as 0. During an arrival nothing restarts; the running one
    // shows the newest count at its end.
    if (shown >= Other().DropBoxCount() || bDropAnim) {
        return;
    }
    bDropAnim = true;
    Show(dropAnim, true);
    engine::Animator* animator =
        dropAnim != nullptr ? dropAnim->GetComponent<engine::Animator>() : nullptr;
    PlayState(animator, "layer_drop_Ani");
    // The count appears 0.2 s before the clip ends: with the default length, 0.7 - 0.2 = 0.5 s. A
    // clip shorter than 0.2 s gives 0, which ends on the next Update.
    dropLeft_ = std::max(0.0f, ClipLength(animator, "layer_drop_Ani", kDropAnimTime) - 0.2f);
}

void DropBoxBtn::PressBtn() {
    if (isAnim) {
        return;  // an opening is in flight
    }
    if (Other().DropBoxCount() > 0) {
        if (MergeController::GetEmptySpace().empty()) {
            UIHelp::ShowTip(PopTipsType::NotEnoughSpaces);
        } else if (SendItem()) {
            // Taken after SendItem has reserved a slot, so a failed opening costs no box.
            Other().DropBoxCount(Other().DropBoxCount() - 1);
            UpdateUI();
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->PlaySound("Audio/box_open");
            }
        }
    }
    QelSdk::logEvent("drop_click");
}

bool DropBoxBtn::SendItem() {
    const int workId = MergeController::GetRandomId();
    // The row is checked before the box is taken and a slot reserved, so a worker without a row
    // leaves the count, the board and the button as they were.
    const auto row = EntityData_ManCfgMgr::Instance().GetDataByID(workId);
    if (row == nullptr) {
        GameLog::Error(
            NAME, "AddMergeExpForSpecialWorker workId is out of range : " + std::to_string(workId));
        return false;
    }
    const int slot = MergeController::GiveItemByOnlyData(workId);
    if (slot < 0) {
        GameLog::Error(NAME, "SendItem():no free slot for " + std::to_string(workId));
        return false;
    }
    isAnim = true;
    slot_ = slot;
    EventListenerManager::Instance().Trigger("OnOpenBoxAni");
    Show(anim, true);
    engine::Animator* animator = anim != nullptr ? anim->GetComponent<engine::Animator>() : nullptr;
    if (go_move != nullptr) {
        if (auto* image = go_move->GetComponent<engine::ui::Image>()) {
            image->SetSprite(row->Icon);
            image->SetNativeSize();
        }
    }
    PlayState(animator, "UI_Boxopen");
    // Off and on again, since FinishFlight hides the parent anim and leaves gEff itself active.
    Show(gEff, false);
    Show(gEff, true);
    if (go_move != nullptr) {
        // The local start must be set before Position is read, as the flight runs on Position and
        // not on the local one. to_ keeps the z of from_, so the icon stays at one depth.
        go_move->GetTransform().SetLocalPosition(glm::vec3(3.0f, -26.0f, 0.0f));
        from_ = go_move->GetTransform().Position();
    }
    to_ = glm::vec3(UIHelp::GetGridPosByIndex(slot), from_.z);
    // The icon leaves 0.45 s before the clip ends, so 0.35 s after the tap with the default 0.8 s.
    waitLeft_ = std::max(0.0f, ClipLength(animator, "UI_Boxopen", kOpenAnimTime) - 0.45f);
    moveTime_ = glm::distance(glm::vec2(from_), glm::vec2(to_)) / kFlightSpeed;
    moveDone_ = 0.0f;
    QelSdk::logEvent(InEvent() ? "event_box_click" : "box_click");
    return true;
}

// The slot is unlocked before OnBuyItem, so its listeners find it usable. isAnim is still true for
// them and is false by OnOpenBoxAniOver.
void DropBoxBtn::FinishFlight() {
    const int slot = slot_;
    slot_ = -1;
    MergeController::UnlockItemData(slot);
    EventListenerManager::Instance().Trigger(ListenerType::OnBuyItem, {slot});
    isAnim = false;
    Show(anim, false);
    EventListenerManager::Instance().Trigger("OnOpenBoxAniOver");
}

// Instance 1 is tried before 0; with both showing, the request is dropped. Update counts
// clickLeft_ down and hides the instance, which frees it.
void DropBoxBtn::ShowClickEffect() {
    // The last inactive instance of the pool shows for a second.
    for (int i = 1; i >= 0; --i) {
        if (prefabs[i] != nullptr && !prefabs[i]->ActiveSelf()) {
            prefabs[i]->SetActive(true);
            clickLeft_[i] = 1.0f;
            return;
        }
    }
}

void DropBoxBtn::PlayState(engine::Animator* iAnimator, const char* iState) {
    if (iAnimator != nullptr && iAnimator->HasState(0, iState)) {
        iAnimator->Play(iState);
    }
}

float DropBoxBtn::ClipLength(engine::Animator* iAnimator, const char* iClip, float iDefault) const {
    if (iAnimator != nullptr && iAnimator->HasClip(iClip)) {
        return iAnimator->GetClipLength(iClip);
    }
    return iDefault;
}

}  // namespace hx
