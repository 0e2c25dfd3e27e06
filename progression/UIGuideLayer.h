// The tutorial overlay of the unit kinds "click", "drag" and "block": a pointing hand over a
// cut-out, an animated arrow, or a full blocking mask. The pointer is placed by the row's
// param: a marker of the position set "guidePosSet" (a built-in resource copied under the
// panel), else "x:y" on the 750 x 1334 reference screen, else the origin. The overlay closes on
// the row's end event once the tutorial's group has nothing else to wait for; the unit's step is
// over once it is hidden or closed.
#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/EventArg.h"
#include "core/IGuideChecker.h"
#include "core/Panel.h"
#include "core/PanelData.h"
#include "data/config/EntityData_GuideCfg.h"
#include "engine/base/Object.h"
#include "engine/ui/UiRect.h"
#include "progression/GuideTypes.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace hx {

class UIGuideLayerData : public PanelData {
  public:
    GuideType guideType = GuideType::drag;
    // The unit's row.
    EntityData_GuideCfg data;
};

class UIGuideLayer : public Panel, public IGuideChecker {
  public:
    static constexpr const char* NAME = "UIGuideLayer";
    // The built-in resource of the markers.
    static constexpr const char* kPosSet = "guidePosSet";
    static constexpr const char* kClickHouse = "GuidePos_ClickHouse";
    static constexpr const char* kClickWorkbech = "GuidePos_ClickWorkbech";
    static constexpr const char* kClickShareBox = "GuidePos_ClickShareBox";
    static constexpr const char* kClickFriend = "GuidePos_ClickFriend";
    // The size of the reference screen of "x:y" params.
    static constexpr float kRefWidth = 750.0f;
    static constexpr float kRefHeight = 1334.0f;

    // Where the pointer goes for a param: a world position, or (local) a position in the
    // panel's own space.
    struct GuidePos {
        glm::vec3 position{0.0f};
        bool local = false;
    };

    bool CheckGuideStepEnd() override { return isClose; }
    // The listener of the row's end event: closes the overlay once the group is clear.
    void check(const EventArgs& iArgs);

    GuidePos GetGuidePos(const std::string& iParam);
    // The click cut-out's size for a param.
    glm::vec2 GetCutOutSize(const std::string& iParam);
    // The world position GetGuidePos places the pointer at.
    glm::vec3 PointerWorldPos(const std::string& iParam);
    // The marker of that name in the copied position set, or nullptr.
    engine::Transform* FindMarker(const std::string& iName) const;
    GuideType ShownType() const { return _type; }
    // Where a shown click points on the screen: its cut-out and its hand together; nothing while
    // no click is shown.
    std::optional<engine::ui::Rect> ClickScreenRect() const;
    engine::Transform* PosCache() const { return posCache.Get(); }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void OnShow() override;
    void OnHide() override;
    void OnClose() override;
    void OnDestroy() override;

  private:
    void CopyPosSet();
    void PlaceClick(const std::string& iParam);
    void PlaceDrag(const std::string& iParam);
    void MoveTo(engine::Transform& iWhat, const GuidePos& iPos);
    void KillTweens();

    bool isClose = false;
    GuideType _type = GuideType::drag;
    engine::Handle<engine::Transform> posCache;
    engine::Handle<engine::Transform> step_click;
    engine::Handle<engine::ui::RectTransform> mask_click;
    engine::Handle<engine::ui::Image> img_maskclick;
    engine::Handle<engine::Transform> hand;
    engine::Handle<engine::Transform> step_drag;
    engine::Handle<engine::Transform> mask_drag;
    engine::Handle<engine::ui::Image> img_maskdrag;
    engine::Handle<engine::GameObject> block;
};

}  // namespace hx
