// Alpha, interactable and ray-cast blocking for a whole subtree. Groups multiply their alpha and
// combine their flags with the groups above them, up to a group that ignores its parents.
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
  public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // The combined values of the enabled groups on the object and above it.
    static float CombinedAlpha(const GameObject& object);
    static bool CombinedInteractable(const GameObject& object);
    static bool CombinedBlocksRaycasts(const GameObject& object);

    template <class V>
    void Reflect(V& v) {
        v.Field("alpha", alpha_);
        v.Field("interactable", interactable_);
        v.Field("blocksRaycasts", blocksRaycasts_);
        v.Field("ignoreParentGroups", ignoreParentGroups_);
    }

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
