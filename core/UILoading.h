// The full-screen loading panel: fills its progress bar at a random pace; once the bar is full
// and the house has been built (LoadingController::bLoadFinished), it clears that flag, closes
// itself and runs the record's callBack once. Closed by anything else, it runs no callBack.
#pragma once

#include <functional>
#include <string>

#include "core/Panel.h"
#include "core/PanelMarkers.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace hx {

class UILoadingData : public PanelData {
  public:
    std::string assetName;
    std::function<void()> callBack;
};

class UILoading : public Panel, public ISocialContactLayer {
  public:
    static constexpr const char* NAME = "UILoading";

    float Progress() const { return _progress; }

    template <class V>
    void Reflect(V& v) {
        v.Field("fillSpeedMin", fillSpeedMin);
        v.Field("fillSpeedMax", fillSpeedMax);
    }

    // Bar fill per second, drawn at random between the two for each opening.
    float fillSpeedMin = 0.35f;
    float fillSpeedMax = 0.9f;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void Update() override;

  private:
    engine::ui::Image* _bar = nullptr;
    engine::ui::Text* _label = nullptr;
    float _progress = 0.0f;
    float _speed = 0.5f;
    bool _closing = false;
};

}  // namespace hx
