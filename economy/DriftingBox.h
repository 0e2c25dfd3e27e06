// The drifting box: once the player has a worker of level 4, a treasure box floats along a fixed
// path clip around the house being built. A tap on it (not a drag, not through a collider named
// "pCube3" in front of it) opens the tips popup; when the popup is left, the next box comes after
// a random 60 to 179 whole seconds. Nothing of it runs in the event scene. One component exists
// (a scene singleton that outlives scene reloads); the box object itself lives in the house
// scene and goes with it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/assets/AssetLoader.h"
#include "engine/base/Object.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class AnimatorController;
class GameObject;
}  // namespace engine

namespace hx {

class DriftingBox : public SceneSingleton<DriftingBox> {
  public:
    static constexpr const char* kBoxBundle = "ornament_prefab";
    static constexpr const char* kBoxTemplate = "DriftingBox";
    static constexpr const char* kPathBundle = "tourlist_path_anim";
    static constexpr int kRestartMin = 60;
    static constexpr int kRestartMax = 179;

    engine::Handle<engine::GameObject> boxGO;
    float deltaTime = 0.0f;
    float tempTime = 0.0f;
    bool isStop = true;

    DriftingBox();
    ~DriftingBox() override;

    // Outside the event scene: halts the countdown and brings a box out now (one box at most).
    void Init() override;
    // Takes the box away (a pending load too) and halts the countdown.
    void Clear();
    // Takes the box away and counts down a random 60 to 179 s to the next.
    void RestartDriftingBox();
    // Loads the box and its house's path clip (on later frames); nothing without a house or
    // while ad spots are hidden.
    void CreateDriftingBox();
    // One frame of the countdown (whole seconds).
    void CountTime(float iDeltaSeconds);
    // Opens the tips popup, whose leaving restarts the countdown.
    void ShowRewardUI();
    // The tap test over the hits of this frame's release, nearest first.
    void OnReleased(const std::vector<engine::RaycastHit>& iHits);

    // A box is out or on its way.
    bool BoxRequested() const { return boxGO.Get() != nullptr || _loading; }
    // The name of the path clip last played ("" before any).
    const std::string& ClipName() const { return _clipName; }
    // The path clip of a house icon name.
    static std::string PathClipName(const std::string& iIconName) {
        return iIconName + "_DriftingPath";
    }

    // The component when one exists (none is created).
    static DriftingBox* Find();
    // Clear on the component when one exists.
    static void ClearIfAny();
    // The house set-up: outside the event scene, an unfinished house and a highest worker of
    // level 4 or more bring the box out.
    static void InitForHouse(bool iHouseFinished);
    // The restart draw, an integer in [lo, hi] (tests set their own; none: uniform).
    static void SetRandom(std::function<int(int, int)> iRandom);
    // Forgets the instance and the draw (tests).
    static void Reset();

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void OnBoxLoaded(bool iOk, const engine::AssetPtr& iAsset, const std::string& iClipName);
    void OnClipLoaded(bool iOk, const engine::AssetPtr& iAsset, const std::string& iClipName);
    void DropBox();

    std::unique_ptr<engine::AssetLoader> _loader;
    std::shared_ptr<const engine::AnimatorController> mAnimationClip;
    std::string _clipName;
    bool _loading = false;
    static inline std::function<int(int, int)> random_;
};

}  // namespace hx
