// The activities panel (from the rank panel's mail button): what friends did on the player's
// island - stole, watered, thanked - newest first, with a thanks button for a watering and a
// revenge button for a steal.
#pragma once

#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "net/SnsData.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace hx {

class ListViewCtrl;

class UISocialActivitiesLayerData : public PanelData {};

class UISocialActivitiesLayer : public Panel {
  public:
    static constexpr const char* NAME = "UISocialActivitiesLayer";

    // The comments shown, newest first; a row's key is its position here.
    const std::vector<SnsMsgData>& Comments() const { return comments; }
    SnsMsgData* CommentAt(int iKey);

  protected:
    void InitUI(const UIDataPtr& iData) override;

  private:
    engine::Handle<engine::ui::Button> btn_close;
    engine::Handle<ListViewCtrl> friendScrollView;
    std::vector<SnsMsgData> comments;
};

}  // namespace hx
