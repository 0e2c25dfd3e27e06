// The island screen's super-builder button and the workers' rest indicator. The button shows
// for 25 s after a wait of 150 to 200 s (300 s once ads were removed), and only while the
// current build step allows a super builder; it opens the super-builder offer. Until the
// tutorial module "superbuilder" has started the button is the tutorial's: its timer does not
// run. The rest indicator shows the workers' spirit and whether they rest; its supervisor
// button opens the supervisor offer.
#pragma once

#include <glm/vec4.hpp>

#include "core/DeltaAndAge.h"
#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace hx {

class UISuperBuilderBtnLayerData : public PanelData {};

class UISuperBuilderBtnLayer : public Panel, public IBaseUI, public IBtnUI {
  public:
    static constexpr const char* NAME = "UISuperBuilderBtnLayer";
    static constexpr const char* kGuideModule = "superbuilder";
    static constexpr float kProgressWidth = 124.0f;
    // The sorting order of the button's panel while the tutorial points at the button: the top
    // of the Common level, above the other HUD panels.
    static constexpr int kGuideSortingOrder = 499;

    DeltaAndAge Super;
    bool isInGuide = false;
    glm::vec4 color1{0.0745098f, 0.8156863f, 0.7921569f, 1.0f};
    glm::vec4 color2{0.6f, 0.6f, 0.6f, 1.0f};

    void PressSuperBuilder();
    void PressSupervisor();
    bool ButtonShown() const;
    // Spirit fill, colours and the resting mark.
    void RefreshRest();

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void RegisterUIEvent() override;
    void Update() override;
    // While the tutorial points at the button, the button's panel draws above the other HUD
    // panels, so the tap it asks for reaches the button whatever HUD card lies there too.
    void LateUpdate() override;

  private:
    void ShowButton(bool iShow);
    // The offer's close action: hide the button and start a new wait.
    void OnOfferClosed();

    engine::ui::Image* img_restProgress = nullptr;
    engine::ui::Image* img_resPoint = nullptr;
    engine::GameObject* img_restIcon = nullptr;
    engine::ui::Button* btn_superBuilder = nullptr;
    engine::ui::RectTransform* img_progress = nullptr;
    engine::ui::Button* btn_supervisor = nullptr;
    bool houseMissingLogged_ = false;
    bool _raised = false;
    int _ownSortingOrder = 0;
};

}  // namespace hx
