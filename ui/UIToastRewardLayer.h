// A column of short reward lines (a reward word, a sign and an amount) shown one by one, half a
// second apart, each gone two seconds after it appears. A gain batch is paid at once, when the
// batch is given, and plays the top bar's gain effect per line; a cost batch only shows. The
// panel stays open after its lines have gone; a later batch is shown on the same panel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "data/save/RewardDropInfo.h"
#include "engine/base/Object.h"
#include "engine/template/TemplateField.h"

namespace engine {
class Transform;
}

namespace hx {

class UIToastRewardLayerData : public PanelData {
  public:
    std::vector<RewardDropInfo> datas;
    bool isAdd = true;  // a gain ("+", paid) or a cost ("-", nothing paid)
};

class UIToastRewardLayer : public Panel, public IBaseUI {
  public:
    static constexpr const char* NAME = "UIToastRewardLayer";
    // Seconds between two lines of a batch, and how long a line stays.
    static constexpr float kLineDelay = 0.5f;
    static constexpr float kLineTime = 2.0f;

    // The template of one line, an image with the text child "txt_tip".
    engine::TemplateField reward_item;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(reward_item);
    }

    // Shows one batch of lines and, for a gain, pays it now.
    void initList(const std::vector<RewardDropInfo>& iDatas, bool isAdd);
    // The top bar's gain effect of one line (nothing for a cost).
    static void PlayParticle(int iType, bool isAdd);
    // The text of a line without its amount.
    static std::string Label(const RewardDropInfo& iReward, bool isAdd);

    // The texts of the lines shown now, oldest first.
    std::vector<std::string> ShownLines() const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;

  private:
    void ShowLine(const RewardDropInfo& iReward, bool isAdd, int iIndex);

    // The column the lines are made in.
    engine::Handle<engine::Transform> layer_lines;
};

}  // namespace hx
