// A row of 3D models shown one at a time, for a panel that shows the carousel's camera through a
// texture. The models stand TargetInterval apart along x under Center, which slides by one
// spacing to the next or previous model; only the current model and its two neighbours are
// visible, and the current one turns slowly unless a drag holds it. Models are loaded on demand
// from their templates, one step ahead of the current one, and kept until the carousel goes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/Component.h"
#include "engine/view/Light.h"

namespace engine {
class AssetLoader;
}

namespace hx {

struct MTConvertInfo {
    int Index = -1;
    std::string PrefabName;
    engine::Handle<engine::GameObject> Model;
};

class ModelTextureConverter : public engine::Component {
  public:
    ModelTextureConverter();
    ~ModelTextureConverter() override;

    engine::Handle<engine::SceneCamera> MainCamera;
    engine::Handle<engine::Transform> Center;
    float TargetRotationSpeed = 10.0f;
    float TargetInterval = 1.75f;
    float MoveSpeed = 50.0f;
    bool TargetRotationPaused = false;

    bool IsPlaying = false;
    bool Stoped = false;
    bool Paused = false;
    bool IsMoveToNext = false;

    // Builds the row (a non-empty list replaces it) and loads the current model and its
    // neighbours; the current model, or nullptr.
    engine::GameObject* LoadTargets(const std::vector<std::string>& iCollections, int iCurIndex,
                                    float iOffsetY);
    // Start a slide to the next / previous model: the new current index (unchanged when
    // refused) and the new current model (nullptr when refused).
    int MoveNext(engine::GameObject*& oTarget);
    int MovePrev(engine::GameObject*& oTarget);
    bool IsNextExist(int iIndex) const;
    bool IsPrevExist(int iIndex) const;
    MTConvertInfo* GetCurTargetInfo() { return GetTargetInfo(_curIndex); }
    MTConvertInfo* GetPrevTargetInfo() { return GetTargetInfo(_curIndex - 1); }
    MTConvertInfo* GetNextTargetInfo() { return GetTargetInfo(_curIndex + 1); }
    MTConvertInfo* GetTargetInfo(int iIndex);
    // Stops the automatic turn so the owner can turn the model; its transform, or nullptr.
    engine::Transform* TargetGoPauseRotate();
    void TargetGoResumeRotate() { TargetRotationPaused = false; }
    void Play() { IsPlaying = true; }
    void Pause() { Paused = true; }
    void Resume() {
        Stoped = false;
        Paused = false;
    }
    void Stop() { Stoped = true; }
    void RefreshAllTargetsStatus(int iCurIndex);

    int CurIndex() const { return _curIndex; }
    float DestPosX() const { return _destPosX; }
    int TargetCount() const { return static_cast<int>(_targets.size()); }
    // One frame: the turn and the slide (Update calls it).
    void Step(float iFrameTime);

    template <class V>
    void Reflect(V& v) {
        v.Field("MainCamera", MainCamera);
        v.Field("Center", Center);
        v.Field("TargetRotationSpeed", TargetRotationSpeed);
        v.Field("TargetInterval", TargetInterval);
        v.Field("MoveSpeed", MoveSpeed);
    }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::GameObject* LoadTarget(const std::string& iPrefab, int iIndex, bool iVisible);
    glm::vec3 PositionOf(int iIndex) const;
    int Move(bool iNext, engine::GameObject*& oTarget);

    engine::Handle<engine::Light> _mainLight;
    std::unique_ptr<engine::AssetLoader> _loader;
    std::map<int, MTConvertInfo> _targets;
    int _curIndex = -1;
    float _destPosX = 0.0f;
    float _offsetY = 1.1f;
};

}  // namespace hx
