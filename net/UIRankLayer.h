// The rank panel, as far as the global ranking goes: the ranking rows (the built-in
// substitute rows when opened without network data), the player's own row and a close button.
// The friends tab and its rows come with social play.
#pragma once

#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "net/GlobalRankData.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace hx {

class UIRankLayerData : public PanelData {
  public:
    // Show the built-in substitute list instead of the received global list.
    bool isNetWorkError = false;
    // The tab switched on at opening: 0 the global ranking, 1 the friends.
    int tabIndex = 0;
};

class UIRankLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIRankLayer";
    static constexpr int kRows = 10;

    // The rows the ranking tab shows.
    const std::vector<GlobalRankData>& RankList() const { return rankList; }
    bool IsNetWorkError() const { return _isNetWorkError; }
    // The text of a shown row ("" past the list), for tests and the screen.
    std::string RowText(int iIndex) const;
    std::string SelfText() const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;

  private:
    void Refresh();
    std::vector<GlobalRankData> rankList;
    bool _isNetWorkError = false;
    std::vector<engine::ui::Text*> _rows;
    engine::ui::Text* _self = nullptr;
    engine::ui::Text* _note = nullptr;
    engine::ui::Button* _close = nullptr;
};

}  // namespace hx
