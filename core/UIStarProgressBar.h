// A row of StarDisplayCount stars that fills with a fraction: the stars before the fraction are
// full, the one under it partly filled, the rest empty. The stars are made at creation from the
// StarItem template under ProgressRoot.
#pragma once

#include <vector>

#include "core/UIStarProgressBarStar.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/template/TemplateField.h"

namespace hx {

class UIStarProgressBar : public engine::Component {
  public:
    int StarDisplayCount = 5;
    engine::TemplateField StarItem;
    engine::Handle<engine::Transform> ProgressRoot;
    float progress = 0.0f;

    // Shows cur / max (0 when max <= 0).
    virtual void UpdateByCount(int iCurCount, int iMaxCount, bool iPlayEffect);
    void UpdateByStarCount(float iProgress, bool iPlayEffect);
    void SetGrey(bool iGrey);

    const std::vector<engine::Handle<UIStarProgressBarStar>>& Stars() const { return _stars; }
    int CurValue() const { return _curValue; }
    int MaxCount() const { return _maxCount; }

    template <class V>
    void Reflect(V& v) {
        v.Field("StarDisplayCount", StarDisplayCount);
        v.Field("StarItem", StarItem);
        v.Field("ProgressRoot", ProgressRoot);
    }

  protected:
    void Awake() override;
    void InitStars();

    int _curValue = 0;
    int _maxCount = 0;
    std::vector<engine::Handle<UIStarProgressBarStar>> _stars;
    bool _initialized = false;
};

}  // namespace hx
