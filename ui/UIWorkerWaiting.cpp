/*
 * Counts down worker waits and hands the result back through callbacks. Two maps keyed by worker
 * instance id go together: one holds the bubble object, the other the record of its wait.
 * OnInitPercentByInstanceId creates or reuses the pair; from then on Update adds time, picks the
 * face, moves the bubble and collects finished callbacks. An inactive bubble is skipped by Update,
 * so hiding one also halts its wait. _materialBubble and _workerWaitPanelShown form a single claim
 * on the material face, which HideBubble releases.
 */
#include "ui/UIWorkerWaiting.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Format.h"
#include "core/LoggingBehaviour.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"
#include "engine/anim/Animator.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "workers/IWorker.h"
#include "workers/WorkState.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

constexpr const char* kInfo = "layer_info";
constexpr const char* kWaiting = "layer_waiting";
constexpr const char* kFill = "layer_waiting/Waiting";
constexpr const char* kText = "layer_info/img_bg/txt_info";
constexpr const char* kIcon = "layer_info/img_bg/img_icon";
// The material text of a stand-by for material to bring (red 1, green 0.8745, blue 0.3529).
constexpr glm::vec4 kColor1{1.0f, 0.8745f, 0.3529f, 1.0f};

// Returns nullptr when the path is not in the bubble, so the helpers below quietly do nothing on a
// template that lacks a part.
engine::GameObject* Child(engine::GameObject& iBubble, const char* iPath) {
    engine::Transform* t = iBubble.GetTransform().Find(iPath);
    return t != nullptr ? &t->GetGameObject() : nullptr;
}

// Looks the part up by path at each call; nothing is cached, so the result needs no upkeep when a
// bubble is destroyed.
template <class T>
T* ChildComponent(engine::GameObject& iBubble, const char* iPath) {
    engine::GameObject* go = Child(iBubble, iPath);
    return go != nullptr ? go->GetComponent<T>() : nullptr;
}

void SetChildActive(engine::GameObject& iBubble, const char* iPath, bool iActive) {
    if (engine::GameObject* go = Child(iBubble, iPath)) {
        go->SetActive(iActive);
    }
}

// Reads the child's own flag. The face queries below therefore test the bubble's flag as well,
// since a face can stay switched on inside a hidden bubble.
bool ChildActive(engine::GameObject& iBubble, const char* iPath) {
    engine::GameObject* go = Child(iBubble, iPath);
    return go != nullptr && go->ActiveSelf();
}

// Both stand-by types use the material face; they differ in the text colour that ShowInfo sets at
// its end.
bool IsStandBy(WorkTaskType iType) {
    return iType == WorkTaskType::StandByForResource ||
           iType == WorkTaskType::StandByForCostResource;
}

}  // namespace

UIWorkerWaiting* UIWorkerWaiting::Find() {
    return UIMgr::GetPanel<UIWorkerWaiting>();
}

UIWorkerWaiting* UIWorkerWaiting::Open() {
    if (UIWorkerWaiting* open = Find()) {
        return open;
    }
    // The tasks open the panel from the first wait on, before or without the game's boot.
    auto& registry = engine::ComponentRegistry::Instance();
    // The name is registered only when the registry does not know it yet, so repeated calls do not
    // register the type twice.
    if (registry.Find(NAME) == nullptr) {
        registry.Register<UIWorkerWaiting>(NAME);
    }
    UIMgr::OpenPanel<UIWorkerWaiting>(PanelLevel::AnimationUnderPage);
    // Asks again instead of assuming success: the result is nullptr when the panel did not open.
    return Find();
}

// A missing Root or Mark is logged and the panel stays open; OnInitPercentByInstanceId then
// refuses to create bubbles.
void UIWorkerWaiting::InitUI(const UIDataPtr&) {
    engine::GameObject* self = GetGameObject();
    if (engine::Transform* root = self->GetTransform().Find("Root")) {
        _root = engine::Handle<engine::Transform>(root);
    } else {
        LoggingBehaviour::E(this, "InitUI():layout has no Root");
    }
    if (Mark.Empty()) {
        LoggingBehaviour::E(this, "InitUI():layout has no Mark");
    }
    UIHelp::EnsureSprites("WorkerWaiting", kSprites[0]);
}

// Gives nullptr both for an id that was never started and for a bubble object that has been
// destroyed, so callers need one test for the two cases.
engine::GameObject* UIWorkerWaiting::Bubble(std::int64_t iInstanceId) const {
    auto it = _percentDic.find(iInstanceId);
    return it != _percentDic.end() ? it->second.Get() : nullptr;
}

// Adds an Animator to a body that has none, so the call can change the body. Without a head bone
// the body's own transform is followed.
engine::Transform* UIWorkerWaiting::HeadOf(engine::GameObject& iBody) {
    auto* animator = iBody.GetComponent<engine::Animator>();
    if (animator == nullptr) {
        animator = iBody.AddComponent<engine::Animator>();
    }
    engine::Transform* head = animator->GetBoneTransform(engine::HumanBodyBones::Head);
    return head != nullptr ? head : &iBody.GetTransform();
}

void UIWorkerWaiting::OnInitPercentByInstanceId(std::int64_t iInstanceId,
                                                engine::GameObject* iTrans, float iMaxWaitTime,
                                                bool iLoop, bool iReverse, EndCallback iCallback,
                                                IWorker* iWorker, WorkTaskType iType) {
    // Exactly 0 ends here; a negative wait goes on and is completed by Update. An older record for
    // this id is left as it is, but with its bubble hidden Update no longer counts it.
    if (iMaxWaitTime == 0.0f) {
        if (engine::GameObject* bubble = Bubble(iInstanceId)) {
            HideBubble(*bubble);
        }
        if (iCallback) {
            iCallback(iLoop, iReverse);
        }
        return;
    }
    // Reuse needs both the record and a living bubble. If either is missing, a new bubble is made
    // and both map entries are overwritten.
    auto found = _percentPosDic.find(iInstanceId);
    engine::GameObject* bubble = Bubble(iInstanceId);
    WokerWaitingData* record = nullptr;
    if (found != _percentPosDic.end() && bubble != nullptr) {
        record = &found->second;
    } else {
        engine::Transform* root = _root.Get();
        // The body matters only on this path: a reused record keeps following the head that was
        // found when its bubble was made.
        if (iTrans == nullptr || Mark.Empty() || root == nullptr) {
            LoggingBehaviour::E(this, "OnInitPercentByInstanceId():no body or bubble template");
            return;
        }
        bubble = Mark.Instantiate(*root);
        if (bubble == nullptr) {
            return;
        }
        bubble->SetName(Format("Mark_{0}", iInstanceId));
        bubble->GetTransform().SetLocalScale(ConstValue::manNormalScale);
        WokerWaitingData fresh;
        fresh.trans = engine::Handle<engine::Transform>(HeadOf(*iTrans));
        // The record pointer stays valid while the other map is filled and the fields are set, as
        // std::map does not move its elements.
        record = &(_percentPosDic[iInstanceId] = std::move(fresh));
        _percentDic[iInstanceId] = engine::Handle<engine::GameObject>(bubble);
    }
    // A restart overwrites the fields of the wait, so no time or callback of an earlier wait
    // carries over. The loop and reverse flags do not affect the bar here; they are handed back to
    // the callback.
    record->CurWaitingTimeCount = 0.0f;
    record->MaxWaitTime = iMaxWaitTime;
    record->LoopAction = iLoop;
    record->ReverseMove = iReverse;
    record->OnWaitingEndCallback = std::move(iCallback);
    // The interface is stored as a component handle, which empties when the worker is destroyed;
    // Update casts it back to IWorker.
    record->worker =
        engine::Handle<engine::Component>(iWorker != nullptr ? iWorker->AsComponent() : nullptr);
    record->workTaskType = iType;
    record->isIdle = false;
    bubble->SetActive(true);
    if (auto* fill = ChildComponent<engine::ui::Image>(*bubble, kFill)) {
        fill->SetFillAmount(iMaxWaitTime > 0.0f ? 0.0f : 1.0f);
    }
    // Placed at once, so the bubble does not first appear where the template or its last wait left
    // it.
    if (engine::Transform* head = record->trans.Get()) {
        Place(*bubble, *head);
    }
    ShowInfo(iWorker, *bubble, iType);
}

void UIWorkerWaiting::Remove(std::int64_t iInstanceId,
                             const std::function<void(std::int64_t)>& iOnCompleted) {
    auto it = _percentPosDic.find(iInstanceId);
    if (it != _percentPosDic.end()) {
        if (engine::GameObject* bubble = Bubble(iInstanceId)) {
            HideBubble(*bubble);
        }
        // The callback is dropped without being run. The record and the hidden bubble stay in the
        // maps, ready for the worker's next start.
        it->second.OnWaitingEndCallback = nullptr;
        it->second.MaxWaitTime = 0.0f;
        it->second.CurWaitingTimeCount = 0.0f;
    }
    if (iOnCompleted) {
        iOnCompleted(iInstanceId);
    }
}

// The count is changed even when there is no wait to measure. With a count of 1, a wait of 4 and 1
// second added, the count becomes 2 and the result 0.5.
float UIWorkerWaiting::GetPercenet(WokerWaitingData& ioRecord, float iSeconds) {
    ioRecord.CurWaitingTimeCount += iSeconds;
    if (ioRecord.MaxWaitTime <= 0.0f) {
        return 1.0f;
    }
    return std::min(ioRecord.CurWaitingTimeCount / ioRecord.MaxWaitTime, 1.0f);
}

void UIWorkerWaiting::HideBubble(engine::GameObject& iBubble) {
    // The claim is released before the bubble goes inactive, and the info face is switched off so
    // that a reused bubble does not come back with it. The next stand-by bubble that reaches
    // ShowInfo can then take the claim.
    if (_materialBubble.Get() == &iBubble) {
        _materialBubble.Reset();
        _workerWaitPanelShown = false;
        SetChildActive(iBubble, kInfo, false);
    }
    iBubble.SetActive(false);
}

// Runs at the start of a wait and again each frame for an active bubble, so a change of claim or
// of house stage shows without a restart. With no newest house the faces stay as they are.
void UIWorkerWaiting::ShowInfo(IWorker* iWorker, engine::GameObject& iBubble, WorkTaskType iType) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        LoggingBehaviour::E(this, "ShowInfo():GetNewestHouse Failed!!");
        return;
    }
    if (!IsStandBy(iType)) {
        // A bubble that turns from stand-by to an ordinary wait gives up the claim here; otherwise
        // no other bubble could show the material face.
        if (_materialBubble.Get() == &iBubble && _workerWaitPanelShown) {
            _workerWaitPanelShown = false;
            _materialBubble.Reset();
        }
        SetChildActive(iBubble, kInfo, false);
        SetChildActive(iBubble, kWaiting, true);
        return;
    }
    // First come, first served: while another bubble holds the claim, this one does not switch its
    // info face on, yet its bar is still hidden below.
    if (!_workerWaitPanelShown) {
        SetChildActive(iBubble, kInfo, true);
        _workerWaitPanelShown = true;
        _materialBubble = engine::Handle<engine::GameObject>(&iBubble);
    }
    SetChildActive(iBubble, kWaiting, false);
    auto* text = ChildComponent<engine::ui::Text>(iBubble, kText);
    if (text != nullptr && iWorker != nullptr) {
        text->SetText(NumberUtil::UnitFormat(iWorker->GetWrickNums()));
    }
    if (auto* icon = ChildComponent<engine::ui::Image>(iBubble, kIcon)) {
        // Stays -1 for a stage without a material of its own, which keeps the icon already shown.
        int sprite = -1;
        switch (house->Stage()) {
            case WorkStage::Build:
                sprite = 0;
                break;
            case WorkStage::Pothling:
                sprite = 1;
                break;
            case WorkStage::Watering:
                sprite = 2;
                break;
            default:
                break;
        }
        // Comparing names first avoids setting the sprite and its size again on each frame.
        if (sprite >= 0 && icon->SpriteName() != kSprites[sprite]) {
            icon->SetSprite(kSprites[sprite]);
            icon->SetNativeSize();
        }
    }
    if (text != nullptr) {
        text->SetColour(iType == WorkTaskType::StandByForCostResource ? glm::vec4(1.0f) : kColor1);
    }
}

// Turns the head's world position into a local position inside Root, the parent of the bubbles. If
// a step fails, the bubble keeps its last position.
void UIWorkerWaiting::Place(engine::GameObject& iBubble, engine::Transform& iHead) const {
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    engine::Transform* root = _root.Get();
    auto* rect =
        root != nullptr ? root->GetGameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    if (camera == nullptr || rect == nullptr) {
        return;
    }
    // The point projected lies one world unit above the head.
    const glm::vec3 screen = camera->WorldToScreenPoint(iHead.Position() + glm::vec3(0, 1, 0));
    // A negative depth means the head is behind the camera, where the projected point would be
    // meaningless.
    if (screen.z < 0.0f) {
        return;
    }
    glm::vec2 local(0.0f);
    if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *rect, glm::vec2(screen), local)) {
        return;
    }
    iBubble.GetTransform().SetLocalPosition(glm::vec3(local, 0.0f));
}

void UIWorkerWaiting::Update() {
    if (_percentPosDic.empty()) {
        return;
    }
    const float dt = GetScene()->GetTime().DeltaTime();
    GameData* data = GameDataManager::Instance().FindGameData();
    // The speed-up counts as running while its stored time is at least 1 ahead of Now().
    const bool speedUp =
        data != nullptr && static_cast<std::int64_t>(data->playerInfo.SpeedUpTime) -
                                   EarningController::Instance().Now() >=
                               1;
    // Callbacks run after the walk: a callback may start a new wait on this panel.
    std::vector<std::pair<EndCallback, std::pair<bool, bool>>> ended;
    for (auto it = _percentPosDic.begin(); it != _percentPosDic.end();) {
        const std::int64_t id = it->first;
        WokerWaitingData& record = it->second;
        engine::GameObject* bubble = Bubble(id);
        // A hidden bubble keeps its entry and its count stands still until a new start shows it
        // again.
        if (bubble == nullptr || !bubble->ActiveSelf()) {
            ++it;
            continue;
        }
        engine::Transform* head = record.trans.Get();
        if (head == nullptr) {
            // The worker is gone: its bubble and both entries go, without a callback.
            HideBubble(*bubble);
            // HideBubble has to come first, while the bubble can still be matched against the
            // claim. Erasing through the iterator yields the next entry, so the walk goes on
            // safely.
            engine::Destroy(bubble);
            _percentDic.erase(id);
            it = _percentPosDic.erase(it);
            continue;
        }
        auto* worker = dynamic_cast<IWorker*>(record.worker.Get());
        ShowInfo(worker, *bubble, record.workTaskType);
        Place(*bubble, *head);
        float fill = 1.0f;
        // With a wait of 4 and a frame of 0.5, the count grows by 0.5 and the bar by 0.125; under
        // the speed-up it grows by 1 and 0.25. A negative wait skips this and is full at once.
        if (record.MaxWaitTime > 0.0f) {
            record.CurWaitingTimeCount += speedUp ? dt * 2.0f : dt;
            fill = std::min(record.CurWaitingTimeCount / record.MaxWaitTime, 1.0f);
        }
        if (auto* image = ChildComponent<engine::ui::Image>(*bubble, kFill)) {
            image->SetFillAmount(fill);
        }
        if (fill >= 1.0f) {
            if (record.OnWaitingEndCallback) {
                // The callback is moved out together with copies of its flags, so it can run later
                // even if a new wait has overwritten the record by then.
                ended.emplace_back(std::move(record.OnWaitingEndCallback),
                                   std::make_pair(record.LoopAction, record.ReverseMove));
                record.OnWaitingEndCallback = nullptr;
            }
            HideBubble(*bubble);
        }
        // A running worker loses its bubble before the wait is full, and the callback stays in the
        // record. If the bar filled in this same frame, the callback has already been collected
        // and still runs.
        if (worker != nullptr && worker->State() == WorkState::Run) {
            HideBubble(*bubble);
        }
        ++it;
    }
    for (auto& [callback, flags] : ended) {
        callback(flags.first, flags.second);
    }
}

// The pointer refers to the live record and must not be kept: Update erases the record once the
// worker's head is gone.
const UIWorkerWaiting::WokerWaitingData* UIWorkerWaiting::Record(std::int64_t iInstanceId) const {
    auto it = _percentPosDic.find(iInstanceId);
    return it != _percentPosDic.end() ? &it->second : nullptr;
}

bool UIWorkerWaiting::BubbleShown(std::int64_t iInstanceId) const {
    engine::GameObject* bubble = Bubble(iInstanceId);
    return bubble != nullptr && bubble->ActiveSelf();
}

bool UIWorkerWaiting::MaterialFaceShown(std::int64_t iInstanceId) const {
    engine::GameObject* bubble = Bubble(iInstanceId);
    return bubble != nullptr && bubble->ActiveSelf() && ChildActive(*bubble, kInfo);
}

bool UIWorkerWaiting::WaitingFaceShown(std::int64_t iInstanceId) const {
    engine::GameObject* bubble = Bubble(iInstanceId);
    return bubble != nullptr && bubble->ActiveSelf() && ChildActive(*bubble, kWaiting);
}

// Returns -1 when there is no bubble or no fill image, which cannot be mistaken for an empty bar
// at 0. A hidden bubble still reports its last fill.
float UIWorkerWaiting::Fill(std::int64_t iInstanceId) const {
    engine::GameObject* bubble = Bubble(iInstanceId);
    auto* image = bubble != nullptr ? ChildComponent<engine::ui::Image>(*bubble, kFill) : nullptr;
    return image != nullptr ? image->FillAmount() : -1.0f;
}

// Reads the text whether or not the material face is showing; an empty result can mean that the
// bubble is missing.
std::string UIWorkerWaiting::MaterialText(std::int64_t iInstanceId) const {
    engine::GameObject* bubble = Bubble(iInstanceId);
    auto* text = bubble != nullptr ? ChildComponent<engine::ui::Text>(*bubble, kText) : nullptr;
    return text != nullptr ? text->GetText() : std::string();
}

std::string UIWorkerWaiting::MaterialSprite(std::int64_t iInstanceId) const {
    engine::GameObject* bubble = Bubble(iInstanceId);
    auto* icon = bubble != nullptr ? ChildComponent<engine::ui::Image>(*bubble, kIcon) : nullptr;
    return icon != nullptr ? icon->SpriteName() : std::string();
}

}  // namespace hx
