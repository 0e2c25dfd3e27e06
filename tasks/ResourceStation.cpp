/*
 * Shows one resource station and books workers on its two stand points. UpdateUI takes in the
 * station's data, rebuilds the models if needed, passes the work state to StationState, which
 * switches objects, collider and animation, and computes the progress that Update slides the bar
 * towards. Models load asynchronously, and the shared counter _loadToken makes callbacks of an
 * earlier load, or of a destroyed station, do nothing. Awake has to run before UpdateUI, which
 * reads both stand points without checking that they exist. UpdatePos gives those points the
 * positions that Enter hands out.
 */
#include "tasks/ResourceStation.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/LoggingBehaviour.h"
#include "core/NumberUtil.h"
#include "core/StringUtil.h"
#include "data/config/EntityData_BuildingResBundleCfgMgr.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetLoader.h"
#include "engine/camera/SceneCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/template/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "workers/IWorker.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

// Instantiates a template asset under the parent; none when the asset is not a template.
engine::GameObject* InstantiateUnder(const engine::AssetPtr& iAsset, engine::Transform* iParent) {
    if (iAsset == nullptr || iParent == nullptr) {
        return nullptr;
    }
    std::optional<engine::Template> tpl = engine::Template::Parse(iAsset->Bytes());
    if (!tpl) {
        return nullptr;
    }
    return engine::Instantiate(*tpl, iParent->GetGameObject().GetScene(), iParent);
}

// Half the height of the object's own box collider (0 without one).
float HalfHeight(engine::GameObject& iGo) {
    auto* box = iGo.GetComponent<engine::BoxCollider>();
    return box != nullptr ? box->Size().y * 0.5f : 0.0f;
}

}  // namespace

ResourceStation::ResourceStation() = default;

ResourceStation::~ResourceStation() = default;

// A handle that is unset or whose object is gone is passed over, so callers need not check their
// scene references.
void ResourceStation::SetActive(const engine::Handle<engine::GameObject>& iGo, bool iActive) {
    if (engine::GameObject* go = iGo.Get()) {
        go->SetActive(iActive);
    }
}

void ResourceStation::Awake() {
    // A collider already assigned is kept; the object's own one is just the fallback.
    if (selfCollider.Get() == nullptr) {
        selfCollider = engine::Handle<engine::BoxCollider>(
            GetGameObject()->GetComponent<engine::BoxCollider>());
    }
    // There are two points from here on. Point 0 is also the one used for collecting, and Enter
    // books nobody while fewer than two exist.
    standPoints.assign(2, WorkPoint());
    standPoints[0].Index = 0;
    standPoints[1].Index = 1;
    // Everything starts hidden and untappable until StationState is given a state to show.
    SetActive(canvas, false);
    SetActive(Selected, false);
    SetActive(modelStation, false);
    SetActive(modelResource, false);
    if (engine::Animator* a = anim.Get()) {
        a->SetEnabled(false);
    }
    if (engine::BoxCollider* c = selfCollider.Get()) {
        c->SetEnabled(false);
    }
    priorityWeight = 0;
}

void ResourceStation::Play(const char* iClip) {
    if (engine::Animator* a = anim.Get()) {
        // Awake and the NONE state switch the animator off, so it has to be enabled before a clip
        // can play.
        a->SetEnabled(true);
        a->Play(iClip, 0, 0.0f);
    }
}

void ResourceStation::StationState(ResourceWorkState iState) {
    // UpdateUI passes the state on every refresh; without this return, each refresh in RECOVER
    // would restart the birth clip.
    if (iState == _stationState) {
        return;
    }
    _stationState = iState;
    switch (iState) {
        case ResourceWorkState::RECOVER: {
            SetActive(canvas, true);
            SetActive(modelResource, false);
            SetActive(modelStation, true);
            if (engine::GameObject* root = Root.Get()) {
                root->SetActive(false);
                root->SetActive(true);
            }
            if (engine::BoxCollider* c = selfCollider.Get()) {
                // The station can be tapped in RECOVER alone; COLLECT and NONE switch the collider
                // off again.
                c->SetEnabled(true);
            }
            Play("Root_Birth");
            // The effect is requested two seconds after InitPrefab, so on the first entry into
            // RECOVER the holder is still empty and there is nothing to switch on.
            if (engine::GameObject* s = smoke.Get();
                s != nullptr && s->GetTransform().ChildCount() > 0) {
                s->GetTransform().GetChild(0)->GetGameObject().SetActive(true);
            }
            break;
        }
        // The station model is left as it is here; ApplyModelState is what hides it in this state.
        case ResourceWorkState::COLLECT:
            SetActive(canvas, false);
            SetActive(modelResource, true);
            if (engine::BoxCollider* c = selfCollider.Get()) {
                c->SetEnabled(false);
            }
            if (engine::GameObject* s = smoke.Get();
                s != nullptr && s->GetTransform().ChildCount() > 0) {
                s->GetTransform().GetChild(0)->GetGameObject().SetActive(false);
            }
            break;
        case ResourceWorkState::NONE:
            SetActive(modelResource, false);
            SetActive(modelStation, false);
            SetActive(canvas, false);
            SetActive(Selected, false);
            priorityWeight = 0;
            if (engine::Animator* a = anim.Get()) {
                a->SetEnabled(false);
            }
            if (engine::BoxCollider* c = selfCollider.Get()) {
                c->SetEnabled(false);
            }
            if (engine::GameObject* st = Station.Get()) {
                // Puts the scale back to 1, so the next state starts at full size whatever the
                // scale was when the animator stopped.
                st->GetTransform().SetLocalScale(glm::vec3(1.0f));
            }
            break;
    }
}

void ResourceStation::UpdateUI(std::shared_ptr<ResourceStationData> iInfo) {
    if (iInfo == nullptr) {
        return;
    }
    auto hasChild = [](const engine::Handle<engine::GameObject>& h) {
        const engine::GameObject* go = h.Get();
        return go != nullptr && go->GetTransform().ChildCount() > 0;
    };
    // Worked out before _info is replaced, or the ids would match every time. An empty holder
    // counts as not built, so the models are kept only if the id is the same and both holders have
    // a child.
    const bool same = _info != nullptr && _info->ID == iInfo->ID && hasChild(modelStation) &&
                      hasChild(modelResource);
    _info = iInfo;
    if (!same) {
        InitPrefab();
    }
    StationState(iInfo->StationWorkState);
    engine::ui::Text* text = txt_progress.Get();
    if (text == nullptr || iInfo->StationWorkState != ResourceWorkState::RECOVER) {
        return;
    }
    const engine::GameObject* c = canvas.Get();
    if (c == nullptr || !c->ActiveSelf()) {
        return;
    }
    const auto row = EntityData_BuildingResBundleCfgMgr::Instance().GetDataByID(iInfo->ID);
    // Shows the remaining Blood followed by the number of workers at each of the two points.
    text->SetText(iInfo->Blood + "__占位1:" + std::to_string(standPoints[0].WorkerCount()) +
                  "__占位2:" + std::to_string(standPoints[1].WorkerCount()));
    // The configured hit points are text that may carry quotes, which are trimmed before the
    // conversion. With Blood at 30 and Hp at 120 the bar goes to 0.25; a missing row counts as 0
    // hit points.
    const double hp =
        row != nullptr ? NumberUtil::ConvertToNumber(StringUtil::TrimQuotes(row->Hp)) : 0.0;
    // A row without hit points shows an empty bar, never a division by zero.
    curProgress =
        hp > 0.0 ? static_cast<float>(NumberUtil::ConvertToNumber(iInfo->Blood) / hp) : 0.0f;
    if (engine::ui::Image* bar = img_progress.Get()) {
        // The bar's parent is shown only below full progress, so an untouched station has no bar
        // over it.
        if (engine::Transform* parent = bar->GetTransform()->Parent()) {
            parent->GetGameObject().SetActive(curProgress < 1.0f);
        }
    }
}

void ResourceStation::Update() {
    engine::ui::Image* bar = img_progress.Get();
    if (bar == nullptr) {
        return;
    }
    const float fill = bar->FillAmount();
    // The exact comparison works because the last step below assigns curProgress itself instead of
    // a computed value near it.
    if (fill == curProgress) {
        progressTime = 0.0f;
        return;
    }
    // Time counts five times over, so a slide ends after about 0.2 seconds. Each frame starts from
    // the current fill: from 1.0 to 0.5 at 0.02 seconds a frame, the first step has t = 0.1 and
    // gives 0.95, the second has t = 0.2 and gives 0.86. A target that changes midway does not
    // restart the clock.
    progressTime += 5.0f * GetScene()->GetTime().DeltaTime();
    const float t = std::clamp(progressTime, 0.0f, 1.0f);
    bar->SetFillAmount(t >= 1.0f ? curProgress : fill + (curProgress - fill) * t);
}

// Sets the models' visibility from the data again after a load. StationState cannot do this, as it
// returns early when the state is unchanged; collider, canvas and animation are left alone here.
void ResourceStation::ApplyModelState() {
    if (_info == nullptr) {
        return;
    }
    switch (_info->StationWorkState) {
        case ResourceWorkState::COLLECT:
            SetActive(modelResource, true);
            SetActive(modelStation, false);
            SetActive(Selected, false);
            break;
        case ResourceWorkState::RECOVER:
            SetActive(modelResource, false);
            SetActive(modelStation, true);
            break;
        case ResourceWorkState::NONE:
            SetActive(modelResource, false);
            SetActive(modelStation, false);
            break;
    }
}

void ResourceStation::InitPrefab() {
    // Hidden while the models are exchanged and shown again at the end. The early return for a
    // missing prefab name leaves the object hidden.
    GetGameObject()->SetActive(false);
    if (!_assetLoader) {
        _assetLoader = engine::AssetLoader::Allocate();
    }
    for (const auto& holder : {modelStation, modelResource}) {
        if (engine::GameObject* h = holder.Get()) {
            // The loop depends on the immediate removal: with a deferred one the child count would
            // not fall and the loop would not end.
            while (h->GetTransform().ChildCount() > 0) {
                engine::DestroyImmediate(&h->GetTransform().GetChild(0)->GetGameObject());
            }
        }
    }
    if (_info == nullptr || !_info->Prefab || _info->Prefab->empty()) {
        LoggingBehaviour::E(this, "Init():资源点预制体未设定！请检查Excel文件!!!(ID:{0})",
                            _info != nullptr ? _info->ID : 0);
        return;
    }
    *_loadToken += 1;
    // Each load remembers the counter value it started with. If this one starts at 5, the next
    // InitPrefab or OnDestroy raises the counter to 6, and callbacks still holding 5 get null from
    // live(). The weak pointer covers a counter that no longer exists.
    const std::weak_ptr<int> token = _loadToken;
    const int expected = *_loadToken;
    engine::Handle<ResourceStation> self(this);
    // Id and prefab name are copied because _info may point to other data by the time the asset
    // arrives.
    const int id = _info->ID;
    const std::string prefab = *_info->Prefab;
    auto live = [token, expected, self]() -> ResourceStation* {
        const std::shared_ptr<int> t = token.lock();
        return t != nullptr && *t == expected ? self.Get() : nullptr;
    };
    _assetLoader->Add(kBundle, prefab, [live, id, prefab](bool ok, const engine::AssetPtr& asset) {
        ResourceStation* station = live();
        if (station == nullptr) {
            return;
        }
        if (!ok || asset == nullptr) {
            LoggingBehaviour::E(station, "Init():LoadSync Failed!!!(ID:{0} Prefab:{1})", id,
                                prefab);
            return;
        }
        engine::GameObject* holder = station->modelStation.Get();
        engine::GameObject* model =
            InstantiateUnder(asset, holder != nullptr ? &holder->GetTransform() : nullptr);
        if (model == nullptr) {
            LoggingBehaviour::E(station, "Init():实例化失败!!!(ID:{0} Prefab:{1})", id, prefab);
            return;
        }
        // Measured now because the model's box is destroyed further down. A box 2 high gives half
        // = 1: the model is raised to y = 1, so that a centred box rests on the ground, and the
        // marker sits at 2.7, which is 0.7 above its top.
        const float half = HalfHeight(*model);
        model->GetTransform().SetLocalPosition(glm::vec3(0.0f, half, 0.0f));
        model->SetActive(true);
        if (engine::GameObject* sel = station->Selected.Get()) {
            sel->GetTransform().SetLocalPosition(glm::vec3(0.0f, half * 2.0f + 0.7f, 0.0f));
        }
        glm::vec3 scale = model->GetTransform().LocalScale();
        // The station's own collider takes over the model's box, with the size multiplied by the
        // model's scale. The model's box is then removed, so the collider that StationState
        // switches is the one left to receive taps.
        if (auto* box = model->GetComponent<engine::BoxCollider>()) {
            if (engine::BoxCollider* tap = station->selfCollider.Get()) {
                tap->SetCentre(glm::vec3(box->Centre().x, box->Size().y * 0.5f, box->Centre().z));
                tap->SetSize(box->Size() * scale);
            }
            engine::DestroyImmediate(box);
        }
        // A model stored with a zero or negative x scale would be flat or mirrored, so it gets
        // scale 1 on all axes.
        if (scale.x <= 0.0f) {
            model->GetTransform().SetLocalScale(glm::vec3(1.0f));
        }
        // The state may have changed while the asset was loading, so visibility is set from the
        // current data.
        station->ApplyModelState();
    });
    // The resource pile is optional: without a name nothing is requested, and a failed load is
    // dropped without a log entry, unlike that of the station model.
    if (_info->ResourcePrefab && !_info->ResourcePrefab->empty()) {
        _assetLoader->Add(
            kBundle, *_info->ResourcePrefab, [live](bool ok, const engine::AssetPtr& asset) {
                ResourceStation* station = live();
                engine::GameObject* holder =
                    station != nullptr ? station->modelResource.Get() : nullptr;
                if (!ok || holder == nullptr) {
                    return;
                }
                holder->GetTransform().SetLocalScale(glm::vec3(1.0f));
                engine::GameObject* pile = InstantiateUnder(asset, &holder->GetTransform());
                if (pile == nullptr) {
                    return;
                }
                pile->SetActive(true);
                pile->GetTransform().SetLocalPosition(glm::vec3(0.0f, HalfHeight(*pile), 0.0f));
                station->ApplyModelState();
            });
    }
    // A rebuild within the two seconds would otherwise leave the earlier wait running beside the
    // new one.
    WaitTimeManager::CancelWait(_waitLoadCall);
    _waitLoadCall = WaitTimeManager::WaitTime(2.0f, [live] {
        ResourceStation* station = live();
        if (station == nullptr || !station->_assetLoader) {
            return;
        }
        station->_assetLoader->Add(
            "effect_build", "Effect_ResourceStation_Get",
            [live](bool ok, const engine::AssetPtr& asset) {
                ResourceStation* s = live();
                engine::GameObject* holder = s != nullptr ? s->smoke.Get() : nullptr;
                if (!ok || holder == nullptr) {
                    return;
                }
                // The effect is added switched off; StationState turns it on when the station
                // enters RECOVER and off again for COLLECT.
                if (engine::GameObject* fx = InstantiateUnder(asset, &holder->GetTransform())) {
                    fx->GetTransform().SetLocalScale(glm::vec3(1.0f));
                    fx->GetTransform().SetLocalPosition(glm::vec3(0.0f));
                    fx->SetActive(false);
                }
            });
    });
    _assetLoader->LoadAsync();
    // The holders are still being filled when the station is shown again; each model callback
    // repeats this call once its model is in place.
    ApplyModelState();
    GetGameObject()->SetActive(true);
}

void ResourceStation::UpdatePos(const glm::vec3& iPos) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        LoggingBehaviour::E(this, "UpdatePos():GetNewestHouse Failed!!");
        return;
    }
    GetTransform()->SetPosition(iPos);
    for (std::size_t i = 0; i < standPoints.size(); ++i) {
        const bool even = i % 2 == 0;
        glm::vec3 offset;
        // The two points lie on opposite sides of the station, along one diagonal for house 1003
        // and along the other for the rest. With iPos (10, 0, 10) and r = 1, house 1003 gets (9,
        // 0, 11) and (11, 0, 9), other houses (9, 0, 9) and (11, 0, 11).
        if (house->HouseId == 1003) {
            offset = even ? glm::vec3(-1.0f, 0.0f, 1.0f) : glm::vec3(1.0f, 0.0f, -1.0f);
        } else {
            offset = even ? glm::vec3(-1.0f, 0.0f, -1.0f) : glm::vec3(1.0f, 0.0f, 1.0f);
        }
        standPoints[i].Pos = iPos + r * offset;
        // In the event scene both points of a stone station are moved to x = -6 and keep their own
        // z. The type comes from _info, so the data has to be set before the position for this to
        // apply.
        if (BuildingManager::Instance().isEventScene && _info != nullptr &&
            _info->StationType == ResourceStationType::STONE) {
            standPoints[i].Pos.x = -6.0f;
        }
    }
}

glm::vec3 ResourceStation::GetCollectPos() const {
    return standPoints.empty() ? glm::vec3(0.0f) : standPoints[0].Pos;
}

// Books the worker and returns where to stand. The station's own position comes back when nothing
// was booked: no worker, no free point or state NONE. The return value alone therefore does not
// tell whether the worker holds a point.
glm::vec3 ResourceStation::Enter(IWorker* iWorker) {
    const glm::vec3 own = GetTransform()->Position();
    if (iWorker == nullptr || standPoints.size() < 2) {
        return own;
    }
    // While collecting, all workers share point 0, and one already there is not entered again.
    // While recovering, each goes to the first empty point, so a third worker finds none.
    if (_stationState == ResourceWorkState::COLLECT) {
        if (!standPoints[0].IsWorkerExist(iWorker)) {
            standPoints[0].Enter(iWorker);
        }
        return standPoints[0].Pos;
    }
    if (_stationState == ResourceWorkState::RECOVER) {
        const int free = hasEmpteyStandPos();
        if (free < 0) {
            return own;
        }
        standPoints[static_cast<std::size_t>(free)].Enter(iWorker);
        return standPoints[static_cast<std::size_t>(free)].Pos;
    }
    return own;
}

// Releases the first point that holds the worker; for a worker on neither point nothing happens.
void ResourceStation::Leave(IWorker* iWorker) {
    for (WorkPoint& p : standPoints) {
        if (p.IsWorkerExist(iWorker)) {
            p.Leave(iWorker);
            return;
        }
    }
}

// Empties both points and returns the workers that still exist; handles of destroyed ones are
// dropped. The pointers carry no ownership, and the workers are not told, so the caller has to
// send them on.
std::vector<IWorker*> ResourceStation::RepatriateAllWorker() {
    std::vector<IWorker*> out;
    for (WorkPoint& p : standPoints) {
        for (auto& [id, handle] : p.Workers) {
            if (auto* w = dynamic_cast<IWorker*>(handle.Get())) {
                out.push_back(w);
            }
        }
        p.Workers.clear();
    }
    return out;
}

bool ResourceStation::CanCollect() const {
    std::string sum = "0";
    for (const WorkPoint& p : standPoints) {
        for (const auto& [id, handle] : p.Workers) {
            if (auto* w = dynamic_cast<IWorker*>(handle.Get())) {
                const std::string carry = w->CarryNum2();
                // A carry amount that is not a number adds nothing. Amounts are added and compared
                // as text numbers, so their size is not bound by an integer type.
                if (NumberUtil::IsNumeric(carry)) {
                    sum = NumberUtil::GalaxyAdd(sum, carry);
                }
            }
        }
    }
    const std::string left = _info != nullptr ? _info->ResourceNum : "0";
    // Strictly less: with workers carrying 30 and 20, 51 left allows one more and 50 does not.
    // Without data nothing is left, so the answer is no.
    return NumberUtil::CmpBigInt(sum, left) < 0;
}

// Gives the lowest index without workers, or -1 when both are taken; Enter tests for the negative
// value before using it as an index.
int ResourceStation::hasEmpteyStandPos() const {
    for (std::size_t i = 0; i < standPoints.size(); ++i) {
        if (standPoints[i].WorkerCount() == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {
// Without an audio manager the clip is skipped and the animation still plays.
void Sound(const char* iClip) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(iClip);
    }
}
}  // namespace

void ResourceStation::PlayAnimWaggle() {
    Play("Root_TreeMove");
    if (_info == nullptr) {
        return;
    }
    // Wood and stone have their own sounds; other station types move silently. PlayAnimGetResource
    // makes the same split.
    if (_info->StationType == ResourceStationType::WOOD) {
        Sound("Audio/tree_cut");
    } else if (_info->StationType == ResourceStationType::STONE) {
        Sound("Audio/mine_cut");
    }
}

void ResourceStation::PlayAnimGetResource() {
    Play("Root_GetResource");
    if (_info == nullptr) {
        return;
    }
    if (_info->StationType == ResourceStationType::WOOD) {
        Sound("Audio/tree_destroy");
    } else if (_info->StationType == ResourceStationType::STONE) {
        Sound("Audio/mine_destroy");
    }
}

// Plays the birth clip without touching the work state, for a replay outside the entry into
// RECOVER.
void ResourceStation::PlayShoW() {
    Play("Root_Birth");
}

// Clears weight and marker in any state, whereas UpWeight changes the marker only in RECOVER.
void ResourceStation::HideSelected() {
    priorityWeight = 0;
    SetActive(Selected, false);
}

void ResourceStation::UpWeight(int iWeight) {
    // The weight is stored in any state, but the marker follows it only in RECOVER, where a weight
    // of 0 or less hides it.
    priorityWeight = iWeight;
    if (_stationState == ResourceWorkState::RECOVER) {
        SetActive(Selected, iWeight > 0);
    }
}

// The wait is cancelled and the counter raised before the loader is handed back, so a callback
// still on its way is turned down by live().
void ResourceStation::OnDestroy() {
    WaitTimeManager::CancelWait(_waitLoadCall);
    *_loadToken += 1;
    if (_assetLoader) {
        engine::AssetLoader::Recycle(std::move(_assetLoader));
    }
}

}  // namespace hx
