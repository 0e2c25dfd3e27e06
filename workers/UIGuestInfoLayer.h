// The guest info panel: one owned guest's 3D portrait (turned by dragging), name, quality, role,
// work place, level, stars and shards, details, the level-up that spends shards and the share
// button with its one-time gem reward. Opened by an islander card with the guest's id; its star
// button opens the guest's star table.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "data/config/EntityData_SpecialGuestInfoCfg.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "workers/GuestWidgets.h"

namespace hx {

class GuestDetail;
class GuestInfo;
class ShardDetail;
class UIStarPieceProgressBar;

class UIGuestInfoLayerData : public PanelData {
  public:
    static constexpr const char* NAME = "UIGuestInfoLayer";
    int Id = 0;
    std::function<void()> OnClosed;
};

class UIGuestInfoLayer : public Panel,
                         public engine::ui::IBeginDragHandler,
                         public engine::ui::IDragHandler,
                         public engine::ui::IEndDragHandler {
  public:
    static constexpr const char* NAME = "UIGuestInfoLayer";
    // The largest turn one drag event makes, in degrees.
    static constexpr float kMaxTurn = guest_widgets::kMaxTurn;

    float rotateSpeed = 0.1f;
    std::vector<std::string> workTypeBGs;
    std::vector<std::string> workTypes;
    std::vector<std::string> qualitySprites;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(rotateSpeed);
        HX_FIELD(workTypeBGs);
        HX_FIELD(workTypes);
        HX_FIELD(qualitySprites);
    }

    // The buttons, as a click would press them.
    void PressClose();
    void PressShare();
    void PressLevelUp();
    // The star button: the guest's star table, over this panel.
    void PressStars();

    // The portrait's turn for a drag of iDeltaX pixels over iFrameTime seconds (degrees about
    // the vertical axis), at most kMaxTurn either way; 0 for a value that is not finite.
    float TurnFor(float iDeltaX, float iFrameTime) const;
    int GuestId() const { return _id; }
    bool RewardShown() const;

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void OnClose() override;
    void OnDestroy() override;

  private:
    void UpdateUI();

    std::shared_ptr<UIGuestInfoLayerData> mPrivateData;
    int _id = 0;
    bool isShowReward = false;
    bool _portraitTaken = false;
    glm::vec2 _dragFrom{0.0f};
    std::shared_ptr<EntityData_SpecialGuestInfoCfg> _row;
    GuestInfo* _guest = nullptr;
    engine::Handle<engine::GameObject> _model;

    engine::Handle<engine::ui::Button> btn_close, btn_share, btn_levelup, btn_stars;
    engine::Handle<engine::ui::Image> img_quality, img_icon_bg, img_worktype_icon;
    engine::Handle<engine::ui::Text> txt_quality, txt_name, txt_working, txt_level, txt_reward;
    engine::Handle<engine::GameObject> layout_working, layer_reward, levelup_effect;
    engine::Handle<engine::ui::RawImage> img_icon;
    engine::Handle<UIStarPieceProgressBar> star_piece_progress;
    engine::Handle<GuestDetail> guest_detail;
    engine::Handle<ShardDetail> shard_detail;
};

}  // namespace hx
