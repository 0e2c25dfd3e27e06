/*
 * Builds one tween sequence per box: a start delay, a callback that shows the box, the flight from
 * Move, and a completion callback that hides it. MoveAnim draws the delay step once and reads the
 * end point once, so a player who walks on during the flight is not followed. The callbacks hold
 * handles instead of raw pointers, because a box or the effect can be destroyed while the
 * sequences run.
 */
#include "world/BoxEffect.h"

#include <random>

#include "core/LoggingBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "workers/WorkersFactory.h"

namespace hx {

namespace {

float DrawStep(float lo, float hi) {
    if (BoxEffect::RandomRange) {
        return BoxEffect::RandomRange(lo, hi);
    }
    // Catches a reversed range, which uniform_real_distribution does not accept: min 0.3 and max
    // 0.1 give 0.3.
    if (!(hi > lo)) {
        return lo;
    }
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<float>(lo, hi)(engine);
}

}  // namespace

void BoxEffect::MoveAnim() {
    const float step = DrawStep(IntervalDuration.min, IntervalDuration.max);
    hx::Player* player = WorkersFactory::Instance().Player.Get();
    if (player == nullptr) {
        return;
    }
    engine::Transform* endPos = player->GetTransform()->Find("BoxEndPos");
    const glm::vec3 end =
        endPos != nullptr ? endPos->Position() : player->GetTransform()->Position();
    engine::GameObject* layer = bxoLayer.Get();
    engine::GameObject* start = startPoint.Get();
    for (int i = 0; i < num; ++i) {
        engine::Transform* child = layer != nullptr
                                       ? layer->GetTransform().GetChild(static_cast<std::size_t>(i))
                                       : nullptr;
        if (child == nullptr) {
            LoggingBehaviour::E(this, "没有足够的实例");
            break;
        }
        engine::Handle<engine::GameObject> obj(&child->GetGameObject());
        const glm::vec3 from =
            start != nullptr ? start->GetTransform().Position() : GetTransform()->Position();
        engine::SequenceHandle seq = engine::TweenManager::Instance().CreateSequence();
        // With a step of 0.2 s, boxes 0, 1 and 2 start after 0, 0.2 and 0.4 s.
        seq.AppendInterval(step * static_cast<float>(i));
        seq.AppendCallback([obj] {
            if (engine::GameObject* go = obj.Get()) {
                go->SetActive(true);
            }
        });
        // The ease shapes each box's flight; the start delays stay step x i apart.
        seq.Append(Move(obj.Get(), from, end, moveTime).SetEase(moveEaseType));
        if (engine::Sequence* sequence = seq.GetSequence()) {
            sequence->OnComplete([obj] {
                if (engine::GameObject* go = obj.Get()) {
                    go->SetActive(false);
                }
            });
        }
    }
}

engine::TweenHandle BoxEffect::Move(engine::GameObject* obj, glm::vec3 start, glm::vec3 end,
                                    float time) {
    engine::Handle<engine::GameObject> target(obj);
    engine::Handle<BoxEffect> self(this);
    // Getter and setter share this value, and it has to outlive the call to Move.
    auto value = std::make_shared<glm::vec4>(start, 0.0f);
    return engine::TweenManager::Instance().Vector4(
        [value] { return *value; },
        [value, target, self, time](const glm::vec4& v) {
            *value = v;
            engine::GameObject* go = target.Get();
            BoxEffect* box = self.Get();
            if (go == nullptr || box == nullptr) {
                return;
            }
            // The ease shapes w along with the position, so t is eased progress and not elapsed
            // time. For a time of 1.5, w = 1.2 gives t = 0.8 and the box stays visible, while w =
            // 1.44 gives 0.96 and hides it. A time of 0 or less skips the division.
            const float t = time > 0.0f ? v.w / time : 1.0f;
            go->GetTransform().SetPosition(
                glm::vec3(v.x, v.y + box->curve.Evaluate(t) * box->height, v.z));
            if (t > 0.95f) {
                go->SetActive(false);
            }
        },
        glm::vec4(end, time), time, obj);
}

}  // namespace hx
