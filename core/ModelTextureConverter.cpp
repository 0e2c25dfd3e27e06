/*
 * Shows a row of models under the Center transform and slides Center to bring one of them into
 * view. LoadTargets creates a record per prefab name and loads the current model with its direct
 * neighbours; Move then changes the current index, sets the slide's goal and prepares the next
 * model in that direction. Step, run from Update, turns the current model and carries the slide
 * out. Models sit at negative x and Center moves to positive x, so the two offsets cancel for the
 * current one.
 */
#include "core/ModelTextureConverter.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/GameController.h"
#include "core/LoggingBehaviour.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/template/Template.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace hx {

ModelTextureConverter::ModelTextureConverter() = default;

ModelTextureConverter::~ModelTextureConverter() = default;

void ModelTextureConverter::Start() {
    glm::vec3 direction(0.0f);
    if (engine::GameObject* holder = GetScene()->Find(GameController::kObjectName)) {
        if (auto* controller = holder->GetComponent<GameController>()) {
            _mainLight = controller->MainLight();
        }
    }
    if (engine::Light* light = _mainLight.Get()) {
        direction = light->GetTransform()->LocalRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    }
    // Without a main light the direction stays zero and gives no rotation, so the object keeps the
    // one it has. With a light, it is turned to look against the light's forward direction.
    if (glm::length(direction) > 0.0f) {
        GetTransform()->SetRotation(engine::TweenManager::LookRotation(-direction));
    }
    if (engine::Transform* center = Center.Get()) {
        center->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void ModelTextureConverter::OnDestroy() {
    // The loader is created by the first LoadTarget that finds a Center, so there may be none to
    // recycle.
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

// With a spacing of 10, index 2 sits at x -20; LoadTargets puts Center at 20 for that index, which
// brings the model to 0 in Center's parent space.
glm::vec3 ModelTextureConverter::PositionOf(int iIndex) const {
    return {-TargetInterval * static_cast<float>(iIndex), 0.0f, 0.0f};
}

// The pointer refers to the stored record, so it must not be kept across a LoadTargets call that
// replaces the list.
MTConvertInfo* ModelTextureConverter::GetTargetInfo(int iIndex) {
    auto it = _targets.find(iIndex);
    if (it == _targets.end()) {
        LoggingBehaviour::W(this, "GetTargetPrefab():目标对象不存在!(Index:{0})", iIndex);
        return nullptr;
    }
    return &it->second;
}

engine::GameObject* ModelTextureConverter::LoadTarget(const std::string& iPrefab, int iIndex,
                                                      bool iVisible) {
    engine::Transform* center = Center.Get();
    if (center == nullptr) {
        return nullptr;
    }
    // One loader serves all later calls and is kept until OnDestroy.
    if (!_loader) {
        _loader = std::make_unique<engine::AssetLoader>();
    }
    engine::AssetPtr asset = _loader->Load("", iPrefab);
    std::optional<engine::Template> tpl;
    if (asset != nullptr && asset->Json() != nullptr) {
        tpl = engine::Template::FromJson(*asset->Json());
    }
    if (!tpl) {
        LoggingBehaviour::E(this, "LoadTarget():LoadSync Failed!!!(Prefab:{0})", iPrefab);
        return nullptr;
    }
    engine::GameObject* model = engine::Instantiate(*tpl, *GetScene(), center);
    if (model == nullptr) {
        LoggingBehaviour::E(this, "LoadTarget():Instantiate Failed!!!(Prefab:{0})", iPrefab);
        return nullptr;
    }
    model->SetName(iPrefab + "_" + std::to_string(iIndex));
    engine::Transform& t = model->GetTransform();
    // Replaces whatever root transform the prefab brought along, so that the spacing between
    // models holds.
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalPosition(PositionOf(iIndex));
    model->SetActive(iVisible);
    return model;
}

engine::GameObject* ModelTextureConverter::LoadTargets(const std::vector<std::string>& iCollections,
                                                       int iCurIndex, float iOffsetY) {
    _curIndex = iCurIndex;
    _offsetY = iOffsetY;
    // An empty list keeps the existing records and their models, so such a call only jumps to
    // another index or height.
    if (!iCollections.empty()) {
        _targets.clear();
        for (std::size_t i = 0; i < iCollections.size(); ++i) {
            MTConvertInfo info;
            info.Index = static_cast<int>(i);
            info.PrefabName = iCollections[i];
            _targets.emplace(static_cast<int>(i), std::move(info));
        }
    }
    engine::Transform* center = Center.Get();
    if (center == nullptr) {
        return nullptr;
    }
    center->SetLocalPosition({TargetInterval * static_cast<float>(_curIndex), _offsetY, 0.0f});
    // The goal equals the position just set, so a slide that was under way has no distance left
    // and Step ends it.
    _destPosX = center->LocalPosition().x;
    auto current = _targets.find(_curIndex);
    if (current == _targets.end()) {
        LoggingBehaviour::E(this, "LoadTargets():当前对象不存在!!(Index:{0}/{1})", _curIndex,
                            _targets.size());
        return nullptr;
    }
    // Index -1 and indexes past the end have no record and are skipped, as are models already
    // loaded. At index 0 of three, only 0 and 1 are loaded.
    for (int index : {_curIndex - 1, _curIndex, _curIndex + 1}) {
        auto it = _targets.find(index);
        if (index < 0 || it == _targets.end() || it->second.Model) {
            continue;
        }
        it->second.Model = LoadTarget(it->second.PrefabName, index, true);
    }
    // Null when the current prefab could not be loaded, even though its record exists.
    return current->second.Model.Get();
}

bool ModelTextureConverter::IsNextExist(int iIndex) const {
    // The size is cast to int so that the comparison with a signed index stays signed. With five
    // models, index 3 has a next one and index 4 has none.
    return _targets.size() > 1 && iIndex < static_cast<int>(_targets.size()) - 1;
}

bool ModelTextureConverter::IsPrevExist(int iIndex) const {
    return _targets.size() > 1 && iIndex > 0;
}

int ModelTextureConverter::MoveNext(engine::GameObject*& oTarget) {
    return Move(true, oTarget);
}

int ModelTextureConverter::MovePrev(engine::GameObject*& oTarget) {
    return Move(false, oTarget);
}

int ModelTextureConverter::Move(bool iNext, engine::GameObject*& oTarget) {
    oTarget = nullptr;
    engine::Transform* center = Center.Get();
    // A request during a slide or at the end of the row is ignored: the index comes back unchanged
    // and oTarget is null.
    if (IsPlaying || center == nullptr ||
        !(iNext ? IsNextExist(_curIndex) : IsPrevExist(_curIndex))) {
        return _curIndex;
    }
    IsMoveToNext = iNext;
    _destPosX = center->LocalPosition().x + (iNext ? TargetInterval : -TargetInterval);
    IsPlaying = true;
    // The index changes at once, before Center has moved, so Step already turns the new model
    // during the slide.
    _curIndex += iNext ? 1 : -1;
    if (MTConvertInfo* current = GetTargetInfo(_curIndex)) {
        oTarget = current->Model.Get();
    }
    // The model beyond the new current one: loaded hidden, or put back in its place.
    if (MTConvertInfo* beyond = GetTargetInfo(_curIndex + (iNext ? 1 : -1))) {
        if (engine::GameObject* model = beyond->Model.Get()) {
            engine::Transform& t = model->GetTransform();
            t.SetParent(center, false);
            t.SetLocalScale(glm::vec3(1.0f));
            t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        } else {
            beyond->Model = LoadTarget(beyond->PrefabName, beyond->Index, false);
        }
    }
    // Runs after the model beyond was loaded hidden, and shows it as a neighbour of the new index.
    // Moving from 2 to 3 leaves 2, 3 and 4 active and hides 1.
    RefreshAllTargetsStatus(_curIndex);
    return _curIndex;
}

engine::Transform* ModelTextureConverter::TargetGoPauseRotate() {
    auto it = _targets.find(_curIndex);
    engine::GameObject* model = it != _targets.end() ? it->second.Model.Get() : nullptr;
    if (model == nullptr) {
        LoggingBehaviour::E(this, "TargetGoPauseRotate():GetCurTargetInfo() Failed!({0})",
                            _curIndex);
        return nullptr;
    }
    // Step stops turning the model while this is set, which leaves its rotation to the caller; a
    // slide still goes on.
    TargetRotationPaused = true;
    return &model->GetTransform();
}

void ModelTextureConverter::RefreshAllTargetsStatus(int iCurIndex) {
    for (auto& [index, info] : _targets) {
        if (engine::GameObject* model = info.Model.Get()) {
            const bool near =
                index == iCurIndex || index == iCurIndex - 1 || index == iCurIndex + 1;
            // Distant models are only deactivated, so moving back can show them again without
            // loading.
            model->SetActive(near);
        }
    }
}

void ModelTextureConverter::Update() {
    Step(GetScene()->GetTime().DeltaTime());
}

void ModelTextureConverter::Step(float iFrameTime) {
    if (!TargetRotationPaused && !_targets.empty()) {
        auto it = _targets.find(_curIndex);
        engine::GameObject* model = it != _targets.end() ? it->second.Model.Get() : nullptr;
        if (model == nullptr) {
            LoggingBehaviour::E(this, "TargetGoAutoRotate():GetCurTargetInfo() Failed!({0})",
                                _curIndex);
        } else {
            engine::Transform& t = model->GetTransform();
            const float degrees = TargetRotationSpeed * iFrameTime;
            // Multiplying on the right turns the model about its own y axis. At a speed of 30, a
            // frame of 0.02 seconds adds 0.6 degrees.
            t.SetLocalRotation(t.LocalRotation() *
                               glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
        }
    }
    engine::Transform* center = Center.Get();
    // Checked after the rotation above, so Paused and Stoped hold the slide but not the turning.
    if (!IsPlaying || Paused || Stoped || center == nullptr) {
        return;
    }
    const glm::vec3 p = center->LocalPosition();
    const float remaining = _destPosX - p.x;
    if (std::abs(remaining) <= 0.00001f && std::abs(p.y - _offsetY) <= 0.00001f &&
        std::abs(p.z) <= 0.00001f) {
        IsPlaying = false;
        return;
    }
    // The same slide at any frame rate: at 30 frames a second one spacing takes about 32
    // frames (the speed was tuned for 30 frames a second).
    const float step = MoveSpeed * iFrameTime / 30.0f;
    // The last step lands exactly on the goal instead of passing it: with 0.2 left and a step of
    // 0.3, Center is set to the goal and the slide ends.
    if (step >= std::abs(remaining)) {
        center->SetLocalPosition({_destPosX, _offsetY, 0.0f});
        IsPlaying = false;
        return;
    }
    // Only x moves gradually; y and z take their final values on the first step.
    center->SetLocalPosition({p.x + (remaining > 0.0f ? step : -step), _offsetY, 0.0f});
}

}  // namespace hx
