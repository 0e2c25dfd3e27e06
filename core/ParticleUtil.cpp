/*
 * Walks an object's tree depth first to find how long its particle effect lasts, giving up early
 * once a looping system is found.
 */
#include "core/ParticleUtil.h"

#include <algorithm>
#include <functional>

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace hx {

float ParticleUtil::ParticleSystemLength(const engine::GameObject* iObject) {
    if (iObject == nullptr) {
        return 0.0f;
    }
    float longest = 0.0f;
    bool looping = false;
    // A std::function because the lambda has to call itself. An inactive object ends its whole
    // branch, and once looping is set the remaining calls return at once.
    std::function<void(const engine::Transform&)> walk = [&](const engine::Transform& t) {
        const engine::GameObject& o = t.GetGameObject();
        if (looping || !o.ActiveInHierarchy()) {
            return;
        }
        for (const engine::ParticleSystem* ps : o.GetComponents<engine::ParticleSystem>()) {
            if (!ps->IsEnabled() || !ps->EmissionEnabled()) {
                continue;
            }
            if (ps->Loop()) {
                looping = true;
                return;
            }
            // With a rate above 0, delay 0.5, duration 2 and lifetime 3 give 0.5 + 3 = 3.5; at
            // rate 0 the duration is ignored.
            const float life = ps->EmissionRate() > 0.0f
                                   ? std::max(ps->Duration(), ps->StartLifetime())
                                   : ps->StartLifetime();
            longest = std::max(longest, ps->StartDelay() + life);
        }
        for (std::size_t i = 0; i < t.ChildCount(); ++i) {
            walk(*t.GetChild(i));
        }
    };
    walk(iObject->GetTransform());
    return looping ? -1.0f : longest;
}

}  // namespace hx
