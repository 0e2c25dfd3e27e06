/*
 * Brings a box into the scene, sends it along its path and, once its popup is left, counts down to
 * the next one. Loading has two steps: CreateDriftingBox asks for the box, OnBoxLoaded places it
 * and asks for the clip, and OnClipLoaded starts the movement. CountTime works only while isStop
 * is false, which RestartDriftingBox sets; Init and Clear halt it. Callbacks hold a handle instead
 * of a plain pointer, so an answer that comes after the component is gone does nothing.
 */
#include "economy/DriftingBox.h"

#include <optional>
#include <random>

#include "core/AudioManager.h"
#include "core/LoggingBehaviour.h"
#include "core/TestScipt.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/template/Template.h"
#include "engine/time/Time.h"
#include "platform/QelSdk.h"
#include "ui/UITipsLayer.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/PathClip.h"
#include "world/ReleaseTap.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

int DrawRestart() {
    // One generator, seeded on first use, serves all draws; both ends of the range can come up.
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(DriftingBox::kRestartMin,
                                              DriftingBox::kRestartMax)(engine);
}

}  // namespace

DriftingBox::DriftingBox() = default;

DriftingBox::~DriftingBox() = default;

DriftingBox* DriftingBox::Find() {
    engine::Scene* scene = engine::Scene::Current();
    return scene != nullptr ? scene->FindFirst<DriftingBox>() : nullptr;
}

void DriftingBox::ClearIfAny() {
    if (DriftingBox* box = Find()) {
        box->Clear();
    }
}

void DriftingBox::InitForHouse(bool iHouseFinished) {
    if (iHouseFinished || BuildingManager::Instance().isEventScene) {
        return;
    }
    const int maxItem = GameDataManager::Instance().GetGameData().playerInfo.MaxItemId();
    const auto row = EntityData_ManCfgMgr::Instance().GetDataByID(maxItem);
    // The level is that of the highest item the player has reached; an item without a row brings
    // no box.
    if (row == nullptr || row->Level < ConstValue::UNLOCK_DRIFTING_LEVEL) {
        return;
    }
    if (DriftingBox* box = Instance()) {
        box->Init();
    }
}

void DriftingBox::SetRandom(std::function<int(int, int)> iRandom) {
    random_ = std::move(iRandom);
}

void DriftingBox::Reset() {
    ResetForTests();
    random_ = nullptr;
}

void DriftingBox::Init() {
    if (BuildingManager::Instance().isEventScene) {
        return;
    }
    // Halting first keeps a countdown still running from requesting a box as well.
    isStop = true;
    deltaTime = 0.0f;
    CreateDriftingBox();
}

void DriftingBox::DropBox() {
    // The box goes with its scene, so the handle may already be empty here.
    if (engine::GameObject* go = boxGO.Get()) {
        engine::DestroyImmediate(go);
    }
    boxGO.Reset();
    if (_loader) {
        _loader->Dispose();  // a box on its way never arrives
    }
    // BoxRequested reads this flag; left true, it would block every later box.
    _loading = false;
}

void DriftingBox::Clear() {
    DropBox();
    isStop = true;
}

void DriftingBox::RestartDriftingBox() {
    DropBox();
    // Holds the whole seconds still to wait, while tempTime gathers the part of the current
    // second.
    deltaTime = static_cast<float>(random_ ? random_(kRestartMin, kRestartMax) : DrawRestart());
    tempTime = 0.0f;
    isStop = false;
}

void DriftingBox::CreateDriftingBox() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        LoggingBehaviour::E(this, "CreateDriftingBox():GetNewestHouse Failed!!");
        return;
    }
    // BoxRequested also covers a load under way, so calling this twice cannot bring out two boxes.
    if (!TestScipt::isShowAd || BoxRequested()) {
        return;
    }
    // The clip name is fixed now and travels with the callbacks, so both steps use the house that
    // was newest at the request. A house without a row gives just the suffix as name, and the
    // outcome is left to the clip load.
    const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(house->HouseId);
    const std::string clipName = PathClipName(row != nullptr ? row->IconName : std::string());
    if (!_loader) {
        _loader = engine::AssetLoader::Allocate();
    }
    _loading = true;
    engine::Handle<DriftingBox> self(this);
    _loader->Add(kBoxBundle, kBoxTemplate,
                 [self, clipName](bool iOk, const engine::AssetPtr& iAsset) {
                     if (DriftingBox* box = self.Get()) {
                         box->OnBoxLoaded(iOk, iAsset, clipName);
                     }
                 });
    _loader->LoadAsync();
}

void DriftingBox::OnBoxLoaded(bool iOk, const engine::AssetPtr& iAsset,
                              const std::string& iClipName) {
    std::optional<engine::Template> tpl;
    if (iOk && iAsset != nullptr) {
        tpl = engine::Template::Parse(iAsset->Bytes());
    }
    engine::Scene* scene = engine::Scene::Current();
    engine::GameObject* go =
        tpl && scene != nullptr ? engine::Instantiate(*tpl, *scene, nullptr) : nullptr;
    // Covers a failed load, a template that does not parse and a missing scene alike. Dropping the
    // flag lets a later call ask again.
    if (go == nullptr) {
        LoggingBehaviour::E(this, "CreateDriftingBox():{0} failed to load", kBoxTemplate);
        _loading = false;
        return;
    }
    // _loading stays true from here until the clip has answered.
    boxGO = engine::Handle<engine::GameObject>(go);
    engine::Handle<DriftingBox> self(this);
    _loader->Add(kPathBundle, iClipName,
                 [self, iClipName](bool iOk, const engine::AssetPtr& iAsset) {
                     if (DriftingBox* box = self.Get()) {
                         box->OnClipLoaded(iOk, iAsset, iClipName);
                     }
                 });
    _loader->LoadAsync();
}

void DriftingBox::OnClipLoaded(bool iOk, const engine::AssetPtr& iAsset,
                               const std::string& iClipName) {
    _loading = false;
    engine::GameObject* go = boxGO.Get();
    // The box was removed between the two loads, so there is nothing left to move.
    if (go == nullptr) {
        return;
    }
    // A clip already parsed under this name is used again without looking at the new load result;
    // another house's name replaces it.
    if (mAnimationClip == nullptr || _clipName != iClipName) {
        std::string error = "missing";
        auto clip = iOk && iAsset != nullptr ? PathClip::Parse(iAsset->Bytes(), iClipName, &error)
                                             : nullptr;
        if (clip == nullptr) {
            // Without its way the box would stand still in the air: no box.
            LoggingBehaviour::E(this, "CreateDriftingBox():path clip {0}: {1}", iClipName, error);
            DropBox();
            return;
        }
        mAnimationClip = clip;
        _clipName = iClipName;
    }
    PathClip::Play(*go, mAnimationClip, _clipName);
}

void DriftingBox::CountTime(float iDeltaSeconds) {
    if (isStop) {
        return;
    }
    if (deltaTime <= 0.0f) {
        CreateDriftingBox();
        // Without the halt the next frame would find the time used up and request again. The
        // following countdown starts with RestartDriftingBox.
        isStop = true;
        return;
    }
    tempTime += iDeltaSeconds;
    // One call takes off at most one second, however long the frame was, and the gathered part
    // starts again from 0. With frames of 0.25 s every fourth call counts.
    if (tempTime >= 1.0f) {
        tempTime = 0.0f;
        deltaTime -= 1.0f;
    }
}

void DriftingBox::ShowRewardUI() {
    auto data = std::make_shared<UITipsLayerData>();
    engine::Handle<DriftingBox> self(this);
    // The countdown starts when the popup is left, not at the tap, so time spent reading it
    // doesn't shorten the wait. Until then the box stays out.
    data->callBack = [self] {
        if (DriftingBox* box = self.Get()) {
            box->RestartDriftingBox();
        }
    };
    UIMgr::OpenPanel(UITipsLayer::NAME, data, PanelLevel::Common);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/click_btn");
    }
}

void DriftingBox::OnReleased(const std::vector<engine::RaycastHit>& iHits) {
    engine::GameObject* box = boxGO.Get();
    for (const engine::RaycastHit& hit : iHits) {
        const engine::GameObject* object = hit.collider->GetGameObject();
        // Hits come nearest first, so only a shield in front of the box ends the search; one
        // behind it is never reached.
        if (object->Name().starts_with("pCube3")) {
            return;  // that collider shields the box
        }
        // The hit object must be the box itself, not a child of it. While TOUCHED_ANIMALS is false
        // the box is passed over like any other object.
        if (box != nullptr && object == box && ConstValue::TOUCHED_ANIMALS) {
            QelSdk::logEvent("treasure_click");
            ShowRewardUI();
            return;
        }
    }
}

void DriftingBox::Update() {
    CountTime(GetScene()->GetTime().DeltaTime());
    std::vector<engine::RaycastHit> hits;
    // The tap is looked up only while a box is out, which spares that work on other frames.
    if (boxGO.Get() != nullptr && ReleaseTap::ReleasedHits(hits)) {
        OnReleased(hits);
    }
}

void DriftingBox::OnDestroy() {
    if (_loader) {
        // The move leaves _loader empty, the state in which CreateDriftingBox allocates a new one.
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

}  // namespace hx
