// On the house template: grants the ornament a build step gives and shows it when the step's
// bricks are laid ("OnGiveOrnamentById", "OnLoadOrnamentById" from the build loop), finds the
// slot of an ornament, and holds the raccoon show (a raccoon carries a box along a way-point
// path, drops it at the slot, the ornament appears, and it runs back). In a friend's house the
// loader disables it before its start step, so it never listens there.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/EventArg.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace hx {

class OrnamentController : public engine::Component {
  public:
    // The slot and ornament the raccoon show delivers.
    static constexpr int kShowSlot = 1;
    static constexpr int kShowOrnament = 101202;

    // The raccoon walker's template: an asset of the bundle (root with "model", which holds the
    // animator with "Walk", "Drop" and "Run" and the bone
    // "Body/RightUpperArm/RightLowerArm", and "Cube", the box it carries).
    std::string raccon;
    std::string racconBundle = "ornament_prefab";
    float manSpeed = 3.0f;   // walking speed, units per second
    float objSpeed = 60.0f;  // speed of the dropped box, units per second
    // The show paths: each way point's children are the points, the last one the drop target.
    std::vector<engine::Handle<engine::Transform>> wayPoints;
    std::vector<engine::Handle<engine::GameObject>> raccons;

    // The slot of an ornament: the first of the current house's slots of its type, else 0.
    static int GetIndexByOrnament(int iOrnamentId);
    // Grants the ornament a reserved build step gives and places it in its slot when the slot
    // is free; an owned ornament is left alone.
    void OnGiveOrnament(const EventArgs& iArgs);
    // Shows the ornament placed in its slot once its step's bricks are laid.
    void OnSendOrnament(const EventArgs& iArgs);
    void sendOrnament(int iIndex, int iId);

    // The raccoon show along the second way point's path.
    void StartShow();
    // A raccoon under this object; none (with an error) when its template does not load.
    engine::GameObject* CreateRaccons();
    void Move(engine::GameObject* iRaccoon, std::vector<glm::vec3> iPath, glm::vec3 iTarget,
              int iSlot, int iOrnamentId);

    template <class V>
    void Reflect(V& v) {
        v.Field("raccon", raccon);
        v.Field("racconBundle", racconBundle);
        v.Field("manSpeed", manSpeed);
        v.Field("objSpeed", objSpeed);
        v.Field("wayPoints", wayPoints);
    }

  protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace hx
