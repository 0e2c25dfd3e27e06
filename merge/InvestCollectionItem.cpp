/*
 * Shows one offer on the card that fits its type, works out its gem price and sells it once.
 * InitContent fills the row and decides whether it can be sold; a press goes through Pay, which
 * keeps the buttons inert until the answer arrives, and a paid answer runs Deliver. Deliver sends
 * the reward and marks the offer sold both in this row's copy and in the saved list, so the two
 * stay in step.
 */
#include "merge/InvestCollectionItem.h"

#include <charconv>
#include <climits>
#include <functional>
#include <memory>
#include <optional>

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/PanelLevel.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_CollectionCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/RewardController.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ExploreReward.h"
#include "ui/UIExploreRewardLayer.h"

namespace hx {

namespace {

// The whole decimal count of a piece offer; none for "", "3a", a sign or a count past int.
std::optional<int> PieceCount(const std::string& iNum) {
    int value = 0;
    const char* end = iNum.data() + iNum.size();
    // from_chars stops at the first character it cannot use, so the end is compared as well: "12"
    // gives 12, "3a" stops at the a, and "-2" parses but fails the sign test.
    const auto [at, ec] = std::from_chars(iNum.data(), end, value);
    if (iNum.empty() || ec != std::errc() || at != end || value < 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void InvestCollectionItem::Bind() {
    if (_bound) {
        return;
    }
    _bound = true;
    UIHelp::OnBtnClick(btn_ad.Get(), [this] { PressAd(); });
    UIHelp::OnBtnClick(btn_gem.Get(), [this] { PressGem(); });
}

// The entity id points into a different table for each type: Rarity comes from the collections,
// Quality from the guests. The 0 for a missing row falls below the range InitContent accepts.
int InvestCollectionItem::Quality() const {
    if (reward.type == RewardType::Collection) {
        auto row = EntityData_CollectionCfgMgr::Instance().GetDataByID(reward.entity_id);
        return row != nullptr ? row->Rarity : 0;
    }
    auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(reward.entity_id);
    return row != nullptr ? row->Quality : 0;
}

void InvestCollectionItem::InitContent(const RewardDropInfo& iData, int iItemIndex) {
    Bind();
    reward = iData;
    index = iItemIndex;
    _pending = false;
    ++_generation;  // an answer still on its way belongs to the offer shown before
    const bool collection = reward.type == RewardType::Collection;
    item = collection ? rewardCollection : rewardPiece;
    if (ExploreReward* card = rewardPiece.Get()) {
        card->GetGameObject()->SetActive(reward.type == RewardType::Piece);
    }
    if (ExploreReward* card = rewardCollection.Get()) {
        card->GetGameObject()->SetActive(collection);
    }
    reward.isOnlyShowIcon = true;
    if (ExploreReward* card = item.Get()) {
        card->InitContent(reward);
    }
    SetShown(btn_ad, index == 0);
    SetShown(btn_gem, index != 0);
    costGem = 0;
    _sellable = false;
    const int quality = Quality();
    const std::optional<int> count = PieceCount(reward.num);
    if (quality < 1 || quality > static_cast<int>(ConstValue::SHOP_FRAGMENT_GEM.size())) {
        GameLog::Error(NAME, Format("InitContent():offer {0} of {1} has quality {2}: not sold",
                                    index, reward.entity_id, quality));
    } else if (!count) {
        GameLog::Error(NAME, Format("InitContent():offer {0} has no piece count \"{1}\": not sold",
                                    index, reward.num));
    } else {
        // Qualities start at 1 and the price list at 0, hence the minus one. The product is taken
        // in long long and capped: at a price of 20, 5 pieces cost 100, and a huge count stops at
        // INT_MAX instead of wrapping.
        const long long price =
            static_cast<long long>(ConstValue::SHOP_FRAGMENT_GEM[quality - 1]) * *count;
        costGem = price > INT_MAX ? INT_MAX : static_cast<int>(price);
        _sellable = true;
    }
    if (engine::ui::Text* text = text_gem.Get()) {
        text->SetText(Format("{0}", costGem));
    }
    RefreshButtons();
}

// A record without otherInfo counts as not on sale.
bool InvestCollectionItem::Buyable() const {
    return reward.otherInfo.has_value() && *reward.otherInfo == kOnSale && _sellable && !_pending;
}

void InvestCollectionItem::RefreshButtons() {
    const bool on = Buyable();
    if (engine::ui::Button* ad = btn_ad.Get()) {
        ad->SetInteractable(on);
    }
    if (engine::ui::Button* gem = btn_gem.Get()) {
        gem->SetInteractable(on);
    }
}

void InvestCollectionItem::PressAd() {
    // Checked here as well as on the button, because this method is public and can be called
    // without a click.
    if (index != 0 || !Buyable()) {
        return;
    }
    Pay([](UIHelp::BoolListener iDone) { UIHelp::WatchVideoAD(kPlacement, std::move(iDone)); });
}

void InvestCollectionItem::PressGem() {
    if (index == 0 || !Buyable()) {
        return;
    }
    // Copied so that the charge is the price at the moment of the press.
    const int cost = costGem;
    Pay([cost](UIHelp::BoolListener iDone) {
        UIHelp::CostGem(kPlacement, cost, std::move(iDone));
    });
}

void InvestCollectionItem::Pay(const std::function<void(UIHelp::BoolListener)>& iPayment) {
    // Set before the payment starts, since the answer may come back within the call itself.
    _pending = true;
    RefreshButtons();
    engine::Handle<engine::Component> self(this);
    const int generation = _generation;
    iPayment([self, this, generation](bool iOk) {
        // The handle is tested before any member is read, because the row may be destroyed while
        // the payment runs. A mismatched generation leaves _pending alone; InitContent has already
        // reset it.
        if (self.Get() == nullptr || generation != _generation) {
            return;
        }
        _pending = false;
        if (iOk) {
            Deliver();
        }
        RefreshButtons();
    });
}

void InvestCollectionItem::Deliver() {
    RewardDropInfo granted = reward;
    granted.isOnlyShowIcon = false;
    RewardController::SendReward(granted, "");
    if (granted.type == RewardType::Collection) {
        auto data = std::make_shared<UIExploreRewardLayerData>();
        RewardDropInfo shown = granted;
        shown.isOnlyShowIcon = true;
        data->Datas({shown});
        data->ShowGemEffect = false;
        data->ShowGoldEffect = false;
        // The reward was already sent above, so the panel only shows it.
        data->autoSendReward = false;
        UIMgr::OpenPanel(UIExploreRewardLayer::NAME, data, PanelLevel::PopUI);
    }
    // Marked before Pay refreshes the buttons, so Buyable is already false by then and they stay
    // inert.
    reward.otherInfo.emplace(kSold);
    auto& offers = GameDataManager::Instance().GetGameData().otherInfo.FragmentLists;
    if (index >= 0 && static_cast<std::size_t>(index) < offers.size()) {
        offers[static_cast<std::size_t>(index)].otherInfo.emplace(kSold);
    } else {
        GameLog::Error(NAME, Format("Deliver():the saved offers have no row {0}", index));
    }
}

}  // namespace hx
