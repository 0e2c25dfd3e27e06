#include "net/UIRankLayer.h"

#include "core/UIPanelBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/RankDataManager.h"
#include "net/RankItem.h"

namespace hx {

namespace {

// Gold from the server is a decimal number; the substitute rows carry it abbreviated already.
std::string GoldText(const std::string& iGold) {
    return RankItem::GoldText(iGold);
}

std::string RowLine(const GlobalRankData& iRow, int iRank) {
    return std::to_string(iRank) + ".  " + (iRow.nickname.empty() ? "?" : iRow.nickname) + "   " +
           GoldText(iRow.gold);
}

}  // namespace

void UIRankLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    _rows.clear();
    for (int i = 0; i < kRows; ++i) {
        _rows.push_back(
            BindChild<engine::ui::Text>(root, "img_box/layer_rows/txt_row" + std::to_string(i)));
    }
    _self = BindChild<engine::ui::Text>(root, "img_box/img_self/txt_self");
    _note = BindChild<engine::ui::Text>(root, "img_box/txt_note");
    _close = BindChild<engine::ui::Button>(root, "img_box/btn_close");
    if (_close != nullptr) {
        _close->OnClick().AddListener([this] { CloseSelf(); });
    }
}

void UIRankLayer::OnOpen(const UIDataPtr& iData) {
    auto data = std::dynamic_pointer_cast<UIRankLayerData>(iData);
    _isNetWorkError = data != nullptr && data->isNetWorkError;
    rankList =
        _isNetWorkError ? RankDataManager::GetFakeRankData() : RankDataManager::globalRankList;
    Refresh();
}

std::string UIRankLayer::RowText(int iIndex) const {
    if (iIndex < 0 || static_cast<std::size_t>(iIndex) >= rankList.size()) {
        return "";
    }
    return RowLine(rankList[static_cast<std::size_t>(iIndex)], iIndex + 1);
}

std::string UIRankLayer::SelfText() const {
    const GlobalRankData self = RankDataManager::GetMyRankData();
    const int pos = RankDataManager::myPos;
    // myPos is 0-based; 9999 stands for "not ranked".
    const std::string rank =
        !RankDataManager::hasPulledSelf || pos >= 9999 ? std::string("-") : std::to_string(pos + 1);
    return rank + ".  " + self.nickname + "   " + GoldText(self.gold);
}

void UIRankLayer::Refresh() {
    for (int i = 0; i < static_cast<int>(_rows.size()); ++i) {
        if (_rows[static_cast<std::size_t>(i)] != nullptr) {
            _rows[static_cast<std::size_t>(i)]->SetText(RowText(i));
        }
    }
    if (_self != nullptr) {
        _self->SetText(SelfText());
    }
    if (_note != nullptr) {
        _note->SetText(_isNetWorkError ? "Offline - showing sample players" : "");
    }
}

}  // namespace hx
