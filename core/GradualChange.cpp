/*
 * Steps a canvas group's alpha in a routine that play starts and that clears its own id when it
 * ends. Start fetches the group and may call play, which also works before Start has run.
 */
#include "core/GradualChange.h"

#include <algorithm>
#include <cmath>

#include "core/LoggingBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace hx {

void GradualChange::Start() {
    canvasGroup = GetGameObject()->GetOrAddComponent<engine::ui::CanvasGroup>();
    if (autoPlay) {
        play();
    }
}

void GradualChange::play() {
    if (canvasGroup.Get() == nullptr) {
        canvasGroup = GetGameObject()->GetOrAddComponent<engine::ui::CanvasGroup>();
    }
    canvasGroup->SetAlpha(startAlphe);
    time = 0.0f;
    // Written as a negation so that NaN is refused too.
    if (!(updateInterval > 0.0f)) {
        // Steps of no length would never end.
        LoggingBehaviour::E(this, "play():updateInterval must be above 0 ({0}) (Name:{1})",
                            updateInterval, GetGameObject()->Name());
        return;
    }
    // Two fades at once would both advance time and overwrite each other's alpha.
    if (_fade) {
        StopRoutine(_fade);
    }
    _fade = StartRoutine(Fade());
}

engine::Routine GradualChange::Fade() {
    // With both intervals at 0.5 this gives 2, so the loop sets t to 0, 1 and 1.
    const int steps =
        interval > 0.0f ? static_cast<int>(std::floor(interval / updateInterval)) + 1 : 1;
    for (int k = 0; k <= steps; ++k) {
        const float t = interval > 0.0f ? std::min(time / interval, 1.0f) : 1.0f;
        // Looked up at each step, as the group may be destroyed during the wait.
        if (engine::ui::CanvasGroup* group = canvasGroup.Get()) {
            group->SetAlpha(startAlphe + (endAlphe - startAlphe) * t);
        }
        co_await engine::Seconds{updateInterval};
        time += updateInterval;
    }
    _fade = {};
}

}  // namespace hx
