/*
 * Gives a component access to its game object's transform, scene and name, and forwards its
 * routines to the scene's scheduler with itself as owner. Without a game object the getters return
 * null or an empty name.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::Component() = default;

Component::~Component() = default;

Transform* Component::GetTransform() const {
    return gameObject_ != nullptr ? &gameObject_->GetTransform() : nullptr;
}

Scene* Component::GetScene() const {
    return gameObject_ != nullptr ? &gameObject_->GetScene() : nullptr;
}

const std::string& Component::Name() const {
    // Static because a reference is returned; a local string would be gone by then.
    static const std::string kNone;
    return gameObject_ != nullptr ? gameObject_->Name() : kNone;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the scene is told, so that SyncComponent sees the new state.
    enabled_ = enabled;
    if (gameObject_ != nullptr && IsAlive()) {
        gameObject_->GetScene().NoteHierarchyChange();
        gameObject_->GetScene().SyncComponent(*this);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    // Stricter than the scheduler's own check, which still accepts a living owner whose
    // destruction was requested.
    if (gameObject_ == nullptr || !IsAlive() || destroyRequested_) {
        Log::Warning(
            "[Component] StartRoutine on a component that is not in a scene or is "
            "destroyed; the routine does not run");
        return {};
    }
    return gameObject_->GetScene().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (gameObject_ != nullptr) {
        gameObject_->GetScene().Routines().Stop(id);
    }
}

void Component::StopAllRoutines() {
    if (gameObject_ != nullptr) {
        gameObject_->GetScene().Routines().StopAll(this);
    }
}

}  // namespace engine
