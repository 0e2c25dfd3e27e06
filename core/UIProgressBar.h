// A plain fill bar: Progress (a filled image) shows a fraction, ProgressTxt a text.
#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

class UIProgressBar : public engine::Component {
  public:
    engine::Handle<engine::ui::Image> Bg;
    engine::Handle<engine::ui::Image> Progress;
    engine::Handle<engine::ui::Text> ProgressTxt;

    // Fills Progress to the fraction and sets ProgressTxt, each only when present.
    virtual void UpdateDetail(float iProgress, const std::string& iText);

    template <class V>
    void Reflect(V& v) {
        v.Field("Bg", Bg);
        v.Field("Progress", Progress);
        v.Field("ProgressTxt", ProgressTxt);
    }
};

}  // namespace hx
