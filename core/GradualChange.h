// Fades its object's canvas group from startAlphe to endAlphe over interval seconds, in steps of
// updateInterval seconds. Plays by itself when autoPlay is set.
#pragma once

#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace hx {

class GradualChange : public engine::Component {
  public:
    bool autoPlay = true;
    float startAlphe = 0.0f;
    float endAlphe = 1.0f;
    float interval = 0.5f;
    float updateInterval = 0.5f;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    float time = 0.0f;

    void play();
    float GetInterval() const { return interval; }

    template <class V>
    void Reflect(V& v) {
        v.Field("autoPlay", autoPlay);
        v.Field("startAlphe", startAlphe);
        v.Field("endAlphe", endAlphe);
        v.Field("interval", interval);
        v.Field("updateInterval", updateInterval);
    }

  protected:
    void Start() override;

  private:
    engine::Routine Fade();
    engine::RoutineId _fade;
};

}  // namespace hx
