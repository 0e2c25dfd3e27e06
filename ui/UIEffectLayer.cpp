/*
 * Scatters copies of one image around a start point, then flies them to an end point and closes
 * the panel. OnOpen and ShowAnim settle the two world points, and both go through Begin, which
 * clears the previous run and starts the Play routine. Play queues its tweens up front with
 * staggered delays, so a single wait covers the whole effect. The lists of images, burst points
 * and delays are matched by index and have to be filled and cleared together.
 */
#include "ui/UIEffectLayer.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/common.hpp>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/LoggingBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiLayout.h"

namespace hx {

namespace {

// Takes the value from the RandomRange hook when one is set, and otherwise from a generator seeded
// once. The hook gets the bounds unchecked.
float Draw(const FloatRange& iRange) {
    if (UIEffectLayer::RandomRange) {
        return UIEffectLayer::RandomRange(iRange.min, iRange.max);
    }
    // An empty or reversed range gives its minimum, since the distribution needs ordered bounds.
    // Written as a negation, the test also catches a bound that is not a number.
    if (!(iRange.max > iRange.min)) {
        return iRange.min;
    }
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<float>(iRange.min, iRange.max)(engine);
}

constexpr float kPi = 3.14159265358979f;

// A tween of the progress 0 to 1 that hands each eased value to the setter while the object
// lives; nothing is touched before the tween's delay has passed.
engine::TweenHandle Progress(engine::GameObject* iObject, float iSeconds,
                             std::function<void(engine::GameObject&, float)> iApply) {
    if (iObject == nullptr) {
        return {};
    }
    engine::Handle<engine::GameObject> object(iObject);
    // Getter and setter share the progress on the heap, because the tween goes on using it after
    // this function has returned.
    auto progress = std::make_shared<float>(0.0f);
    return engine::TweenManager::Instance().Float(
        [progress] { return *progress; },
        [object, progress, apply = std::move(iApply)](float t) {
            *progress = t;
            if (engine::GameObject* live = object.Get()) {
                apply(*live, t);
            }
        },
        1.0f, iSeconds, iObject);
}

}  // namespace

// Both ends are world positions fixed by the caller; the start is not read from the object when
// the tween begins. That lets Play queue the flight from the burst point before the image has got
// there.
engine::TweenHandle UIEffectLayer::Move(engine::GameObject* iObject, glm::vec3 iStart,
                                        glm::vec3 iEnd, float iSeconds) {
    return Progress(iObject, iSeconds, [iStart, iEnd](engine::GameObject& o, float t) {
        o.GetTransform().SetPosition(glm::mix(iStart, iEnd, t));
    });
}

engine::TweenHandle UIEffectLayer::Alpha(engine::GameObject* iObject, float iStart, float iEnd,
                                         float iSeconds) {
    if (iObject != nullptr) {
        // Added up front, so the object has its group even while the tween is still waiting out
        // its delay.
        iObject->GetOrAddComponent<engine::ui::CanvasGroup>();
    }
    return Progress(iObject, iSeconds, [iStart, iEnd](engine::GameObject& o, float t) {
        if (auto* group = o.GetComponent<engine::ui::CanvasGroup>()) {
            group->SetAlpha(iStart + (iEnd - iStart) * t);
        }
    });
}

engine::TweenHandle UIEffectLayer::Scale(engine::GameObject* iObject, float iStart, float iEnd,
                                         float iSeconds) {
    return Progress(iObject, iSeconds, [iStart, iEnd](engine::GameObject& o, float t) {
        // One factor goes to all three axes: from 1 to 0.5, an eased progress of 0.5 gives a scale
        // of 0.75.
        o.GetTransform().SetLocalScale(glm::vec3(iStart + (iEnd - iStart) * t));
    });
}

void UIEffectLayer::OnOpen(const UIDataPtr& iData) {
    auto data = std::dynamic_pointer_cast<UIEffectLayerData>(iData);
    if (!data) {
        // Without a record (the debug opening) the effect runs between the layout's markers.
        ShowAnim();
        return;
    }
    startWorldPoint = data->startWorldPoint;
    endWorldPoint = data->endWorldPoint;
    // The markers are only moved along to the given points; the effect itself reads the two
    // fields.
    if (engine::GameObject* p = point1.Get()) {
        p->GetTransform().SetPosition(startWorldPoint);
    }
    if (engine::GameObject* p = point2.Get()) {
        p->GetTransform().SetPosition(endWorldPoint);
    }
    Begin();
}

// Takes the points from where the markers stand now; a missing marker leaves its field at the
// value it had.
void UIEffectLayer::ShowAnim() {
    engine::ui::UiLayout::Resolve();  // the markers' laid-out places
    if (engine::GameObject* p = point1.Get()) {
        startWorldPoint = p->GetTransform().Position();
    }
    if (engine::GameObject* p = point2.Get()) {
        endWorldPoint = p->GetTransform().Position();
    }
    Begin();
}

void UIEffectLayer::Begin() {
    // One effect at a time: a second start would otherwise close the panel under the first.
    if (routine_) {
        StopRoutine(routine_);
        routine_ = {};
    }
    // Stopping the routine does not end the tweens it queued, so they and their images have to go
    // before the next run adds its own.
    ClearImages();
    routine_ = StartRoutine(Play());
}

void UIEffectLayer::ClearImages() {
    for (engine::TweenHandle& tween : tweens_) {
        // The tweens end first, so that none is left to act on an image that is being destroyed.
        tween.Kill();
    }
    tweens_.clear();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if (engine::GameObject* image = it->Get()) {
            engine::Destroy(image);
        }
    }
    layers.clear();
    burstPoints_.clear();
    burstDelays_.clear();
    flightDelays_.clear();
}

engine::Routine UIEffectLayer::Play() {
    engine::Transform* panel = GetTransform();
    // A negative num counts as 0, and with no images the routine skips the wait and goes straight
    // to the event and the close.
    const int count = std::max(num, 0);
    if (count > 0 && layer_point.Empty()) {
        LoggingBehaviour::E(this, "Play():the layout has no layer_point; no images");
    }
    if (count > 0 && !layer_point.Empty()) {
        // Whole degrees: 7 images give a step of 51 and base angles from 0 to 306. Above 360
        // images the step is 0 and the jitter alone spreads them.
        const int step = 360 / count;
        // Offsets are in the panel's units, carried into the world through the panel.
        const glm::vec3 startLocal = panel->InverseTransformPoint(startWorldPoint);
        float longestOpen = 0.0f;
        for (int i = 0; i < count; ++i) {
            const float r = Draw(radiusDuration);
            const float jitter = Draw({-160.0f, 160.0f});
            // With 8 images the step is 45, so image 2 has a base of 90 degrees; a jitter of -30
            // makes it 60, and a radius of 100 then gives an offset of about (-50, -87). The
            // jitter can exceed the step, so images need not lie around the circle in index order.
            const float angle = (jitter + static_cast<float>(step * i)) * kPi / 180.0f;
            const glm::vec3 offset(-r * std::cos(angle), -r * std::sin(angle), 0.0f);
            const glm::vec3 burst = panel->TransformPoint(startLocal + offset);
            engine::GameObject* image = layer_point.Instantiate(*panel);
            if (image == nullptr) {
                // A copy that could not be made adds no entry to any list, so the lists stay
                // matched but can be shorter than count.
                continue;
            }
            image->SetActive(true);
            // Laid out first, so that the layout takes the place set here over.
            engine::ui::UiLayout::Resolve();
            image->GetTransform().SetPosition(startWorldPoint);
            // The alpha tween touches nothing during its delay, so without this the image would be
            // seen at the start point too early.
            image->GetOrAddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.0f);
            const float delay = Draw(openIntervalDuration);
            tweens_.push_back(Move(image, startWorldPoint, burst, openTime)
                                  .SetEase(openMoveEaseType)
                                  .SetDelay(delay));
            tweens_.push_back(Alpha(image, openAlphaDuration.min, openAlphaDuration.max, openTime)
                                  .SetEase(openAlphaEaseType)
                                  .SetDelay(delay));
            layers.emplace_back(image);
            burstPoints_.push_back(burst);
            burstDelays_.push_back(delay);
            longestOpen = std::max(longestOpen, delay);
        }
        const float spread = moveIntervalDuration.max - moveIntervalDuration.min;
        float lastFlight = 0.0f;
        for (std::size_t k = 0; k < layers.size(); ++k) {
            engine::GameObject* image = layers[k].Get();
            // Counting in the longest opening delay keeps a flight from starting while a burst is
            // still moving an image. With waitTime 0.5, openTime 0.3, longestOpen 0.2, a spread of
            // 0.4 and 4 images, the flights start at 1.0, 1.1, 1.2 and 1.3 seconds.
            const float delay = waitTime + openTime + longestOpen +
                                static_cast<float>(k) * spread / static_cast<float>(count);
            // Recorded before the check for a lost image, so that the index still matches layers.
            flightDelays_.push_back(delay);
            lastFlight = std::max(lastFlight, delay);
            if (image == nullptr) {
                continue;
            }
            tweens_.push_back(Move(image, burstPoints_[k], endWorldPoint, moveTime)
                                  .SetEase(moveEaseType)
                                  .SetDelay(delay));
            // Alpha and scale run from max down to min in flight, the reverse of the opening fade.
            tweens_.push_back(Alpha(image, moveAlphaDuration.max, moveAlphaDuration.min, moveTime)
                                  .SetEase(moveAlphaEaseType)
                                  .SetDelay(delay));
            tweens_.push_back(Scale(image, moveScaleDuration.max, moveScaleDuration.min, moveTime)
                                  .SetEase(moveScaleEaseType)
                                  .SetDelay(delay));
        }
        // The flights share one duration, so the one that starts last also ends last, and this
        // wait covers them all.
        co_await engine::Seconds{lastFlight + moveTime};
    }
    routine_ = {};
    // Raised while the images still exist; they are removed right after the listeners have run.
    EventListenerManager::Instance().Trigger(ListenerType::OnUIEffectOver);
    ClearImages();
    CloseSelf();
}

void UIEffectLayer::OnDestroy() {
    Panel::OnDestroy();
    // A panel destroyed midway does not reach the end of Play, so its queued tweens are ended
    // here.
    for (engine::TweenHandle& tween : tweens_) {
        tween.Kill();
    }
    tweens_.clear();
}

}  // namespace hx
