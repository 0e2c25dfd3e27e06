// The rank rewards of a timed event: one row per rank band of the event record, in the record's
// order, with the open-ended last band ("101+") in its own fixed row at the end.
#pragma once

#include <memory>
#include <vector>

#include "core/Panel.h"
#include "data/save/EventRankRewardItem.h"
#include "engine/base/Object.h"
#include "engine/template/TemplateField.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace hx {

class UIEventRankRewardsLayerData;
class UIEventRankRewardItem;

class UIEventRankRewardsLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIEventRankRewardsLayer";
    static constexpr const char* kCloseClip = "UI_CommonOut";
    static constexpr float kLastBandGrey = 0.6f;

    // The row template of a band with an upper place.
    engine::TemplateField normalRankItem;
    // Gap between the stacked rows.
    float spacing = 10.0f;

    // Plays "UI_CommonOut" and closes after the clip; closes at once without an animator.
    void CloseAnim();

    const std::vector<EventRankRewardItem>& Bands() const { return _data; }
    // The rows made for the bands with an upper place, in order.
    std::vector<UIEventRankRewardItem*> Rows() const;
    engine::GameObject* LastRow() const { return lastRankItem.Get(); }

    template <class V>
    void Reflect(V& v) {
        v.Field("normalRankItem", normalRankItem);
        v.Field("spacing", spacing);
    }

  protected:
    void InitUI(const UIDataPtr& iData) override;

  private:
    void InitData();
    void Draw();
    void FillLastRow(const EventRankRewardItem& iBand);

    std::shared_ptr<UIEventRankRewardsLayerData> mData;
    std::vector<EventRankRewardItem> _data;
    std::vector<engine::Handle<UIEventRankRewardItem>> _rows;
    engine::Handle<engine::GameObject> lastRankItem;
    engine::Handle<engine::Animator> anim;
    bool _closing = false;
};

}  // namespace hx
