// One star of a star bar: a background and a star image filled by a fraction, greyed on
// request, with an effect object that restarts on PlayEffect.
#pragma once

#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace hx {

class UIStarProgressBarStar : public engine::Component {
  public:
    engine::Handle<engine::ui::Image> img_bg;
    engine::Handle<engine::ui::Image> img_star;
    float progress = 0.0f;
    // Whether the template gives the star a grey look (the grey material).
    bool grey_mat = true;
    engine::Handle<engine::GameObject> effect_node;
    int Index = -1;

    // Fills the star image to the fraction (nothing when it is the fraction shown).
    void UpdateByProgress(float iProgress);
    void SetGrey(bool iGrey);
    // Waits for the end of the frame and 0.2 s of real time, restarts the effect object and
    // waits for the end of the frame.
    engine::Routine PlayEffect();

    template <class V>
    void Reflect(V& v) {
        v.Field("img_bg", img_bg);
        v.Field("img_star", img_star);
        v.Field("grey_mat", grey_mat);
        v.Field("effect_node", effect_node);
    }

  protected:
    void Awake() override;
};

}  // namespace hx
