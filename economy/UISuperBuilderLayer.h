// The super-builder offer: a rewarded video or 7 gems send the super builder to carry out the
// house's current build step (OnStartHurryProduction); opened from the tutorial it is free and
// hides the video mark. Closing always runs the caller's action first. The offer grants once;
// its buttons do nothing while an answer is pending.
#pragma once

#include <functional>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "economy/PaidOffer.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace hx {

class UISuperBuilderLayerData : public PanelData {
  public:
    bool IsGuideOpen = false;
    std::function<void()> callback;
};

class UISuperBuilderLayer : public Panel, public IBaseUI {
  public:
    static constexpr const char* NAME = "UISuperBuilderLayer";
    static constexpr int kGemPrice = 7;
    static constexpr const char* kTag = "superbuilder";

    void PressAdGet();
    void PressGemGet();
    void PressClose();
    bool Waiting() const { return offer_.Waiting(); }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnDestroy() override;

  private:
    void Grant();
    void Close();
    void RunCallback();

    bool isGuideOpen_ = false;
    std::function<void()> callback_;
    PaidOffer offer_;
};

}  // namespace hx
