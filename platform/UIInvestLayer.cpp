#include "platform/UIInvestLayer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/PanelLevel.h"
#include "core/PopTipsType.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_ChestCfgMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_ItemCfgMgr.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "economy/EarningController.h"
#include "economy/RewardController.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "merge/InvestCollectionItem.h"
#include "platform/AdPointsController.h"
#include "platform/NormalChest.h"
#include "platform/ProductManager.h"
#include "platform/QelSdk.h"
#include "platform/UIOpenChestLayer.h"
#include "world/HouseController.h"

namespace hx {

namespace {

constexpr const char* kClass = "UIInvestLayer";
constexpr int kDraws = 9;

GameData& Game() {
    return GameDataManager::Instance().GetGameData();
}

// The guest row of a chest row's item, or none.
std::shared_ptr<EntityData_SpecialGuestInfoCfg> GuestOfChestRow(const EntityData_ChestCfg& iRow) {
    auto item = EntityData_ItemCfgMgr::Instance().GetDataByID(iRow.RwdID);
    return item != nullptr
               ? EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(item->subType)
               : nullptr;
}

// A weighted pick among the special-guest rows of the chest kind whose guest has the quality.
int GuaranteedGuest(ChestType iType, int iQuality) {
    std::vector<RewardWeight> pool;
    for (const auto& [id, row] : EntityData_ChestCfgMgr::Instance().Dict()) {
        if (row->ChestType != static_cast<int>(iType) ||
            row->RwdType != static_cast<int>(RewardType::SpecialGuest)) {
            continue;
        }
        auto guest = GuestOfChestRow(*row);
        if (guest != nullptr && guest->Quality == iQuality) {
            pool.push_back(RewardWeight{row->ID, row->Weights});
        }
    }
    return UIHelp::RandomIndex(UIInvestLayer::kDefaultChest, pool);
}

void SetText(engine::GameObject* iGo, const std::string& iText) {
    if (auto* text = iGo != nullptr ? iGo->GetComponent<engine::ui::Text>() : nullptr) {
        text->SetText(iText);
    }
}

// The name of an offered piece: a guest's piece by the guest, else the collection's.
std::string OfferNameKey(const RewardDropInfo& iOffer) {
    return iOffer.type == RewardType::Piece || iOffer.type == RewardType::SpecialGuest
               ? Format("Guest_Name_{0}", iOffer.entity_id)
               : Format("Collection_Name_{0}", iOffer.entity_id);
}

QelSdkEvent TypeEvent(const std::string& iType) {
    QelSdkEvent event;
    event.type = iType;
    return event;
}

}  // namespace

int UIInvestLayer::OpenAChest(int iChestType) {
    return UIHelp::RandomIndex(kDefaultChest, GetRewardWeights(static_cast<ChestType>(iChestType)));
}

void UIInvestLayer::GenReward(RewardDropInfo& ioReward, int iRwdId, int, int iNum,
                              std::optional<std::string> iOther, bool iIsGuarentee) {
    ioReward.num = std::to_string(iNum);
    auto item = EntityData_ItemCfgMgr::Instance().GetDataByID(iRwdId);
    if (item == nullptr) {
        GameLog::Error(kClass, Format("GenReward():no item row {0}", iRwdId));
        return;
    }
    ioReward.type = static_cast<RewardType>(item->Type);
    ioReward.entity_id = item->subType;
    if (ioReward.type == RewardType::SpecialGuest) {
        if (iIsGuarentee) {
            UIHelp::ArchiveTypeGuarentee(ioReward.entity_id);
        } else {
            ioReward.entity_id = UIHelp::GetRandomSameTypeWorker(ioReward.entity_id);
        }
    } else if (ioReward.type == RewardType::WorkMan) {
        const int id = item->subType + Game().playerInfo.MaxItemId();
        ioReward.entity_id = std::max(id, ConstValue::GetMinItem());
    } else if (ioReward.type == RewardType::Gold) {
        ioReward.num = EarningController::Instance().getWorkEarning(iNum);
        // The seconds in units of 30, halves to even (the default rounding mode).
        ioReward.otherInfo = Format("{0}", static_cast<long long>(std::nearbyint(iNum / 30.0)));
    }
    if (iOther) {
        ioReward.otherInfo = iOther;
    }
}

void UIInvestLayer::AddReward(int iChestId, std::vector<RewardDropInfo>& ioRewards) {
    auto row = EntityData_ChestCfgMgr::Instance().GetDataByID(iChestId);
    if (row == nullptr) {
        GameLog::Error(kClass, Format("AddReward():no chest row {0}", iChestId));
        return;
    }
    RewardDropInfo reward;
    GenReward(reward, row->RwdID, row->RwdType, row->Num, std::nullopt, false);
    ioRewards.push_back(std::move(reward));
}

std::vector<RewardWeight> UIInvestLayer::GetRewardWeights(ChestType iType) {
    std::vector<RewardWeight> weights;
    for (const auto& [id, row] : EntityData_ChestCfgMgr::Instance().Dict()) {
        if (row->ChestType == static_cast<int>(iType)) {
            weights.push_back(RewardWeight{row->ID, row->Weights});
        }
    }
    return weights;
}

bool UIInvestLayer::IsInclude(const std::vector<RewardDropInfo>& iRewards, int iEntityId) {
    return std::any_of(iRewards.begin(), iRewards.end(),
                       [iEntityId](const RewardDropInfo& r) { return r.entity_id == iEntityId; });
}

int UIInvestLayer::GetRewardGuest() {
    std::vector<RewardWeight> pool;
    for (const auto& [id, row] : EntityData_ChestCfgMgr::Instance().Dict()) {
        if (row->RwdType == static_cast<int>(RewardType::SpecialGuest)) {
            pool.push_back(RewardWeight{row->ID, row->Weights});
        }
    }
    return UIHelp::RandomIndex(kDefaultChest, pool);
}

// An ornament row drops only once its house is reached, its kind is unlocked there by the build
// step, and the player neither owns it nor has it in this chest. The first row always stays.
void UIInvestLayer::FilterOrnaments(std::vector<RewardWeight>& ioWeights,
                                    const std::vector<RewardDropInfo>& iRewards) {
    GameData& data = Game();
    for (std::size_t i = ioWeights.size(); i-- > 1;) {
        auto row = EntityData_ChestCfgMgr::Instance().GetDataByID(ioWeights[i].id);
        if (row == nullptr || row->RwdType != static_cast<int>(RewardType::Ornament)) {
            continue;
        }
        auto item = EntityData_ItemCfgMgr::Instance().GetDataByID(row->RwdID);
        auto ornament = item != nullptr
                            ? EntityData_OrnamentCfgMgr::Instance().GetDataByID(item->subType)
                            : nullptr;
        bool remove = ornament == nullptr;
        if (remove) {
            GameLog::Error(kClass, Format("OnClickChest():no ornament for chest row {0}", row->ID));
        } else if (data.playerInfo.MaxHouseId() < ornament->HouseID) {
            remove = true;
        } else {
            auto house = EntityData_HouseCfgMgr::Instance().GetDataByID(ornament->HouseID);
            HouseInfo* info = HouseController::GetHouseInfo(ornament->HouseID, true);
            const int buildIndex = info != nullptr ? info->BuildIndex() : 0;
            std::size_t unlocked = 0;
            std::size_t at = 0;
            bool found = false;
            if (house != nullptr) {
                const auto& triggers = house->OrnamentTrigger;
                unlocked = triggers.size();
                for (std::size_t k = 0; k < triggers.size(); ++k) {
                    if (triggers[k] >= buildIndex) {
                        unlocked = k;
                        break;
                    }
                }
                for (; at < house->OrnamentID.size() && at < unlocked; ++at) {
                    if (house->OrnamentID[at] == ornament->Type) {
                        found = true;
                        break;
                    }
                }
            }
            remove = !found || data.otherInfo.OrnamentsDic.count(ornament->ID) > 0 ||
                     IsInclude(iRewards, item->subType);
        }
        if (remove) {
            ioWeights.erase(ioWeights.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

std::vector<RewardDropInfo> UIInvestLayer::DrawChest(bool bSpecial) {
    OtherDataInfo& other = Game().otherInfo;
    const ChestType type = bSpecial ? ChestType::special : ChestType::normal;
    std::vector<RewardWeight> weights = GetRewardWeights(type);
    std::vector<RewardDropInfo> rewards;
    int draws = kDraws;
    bool hasGuest = false;
    if (bSpecial && other.FirstOpenRareChest) {
        AddReward(GuaranteedGuest(ChestType::special, 3), rewards);
        other.FirstOpenRareChest = false;
        draws = kDraws - 1;
        hasGuest = true;
    } else if (!bSpecial) {
        if (other.FirstOpenNormalChest) {
            AddReward(GuaranteedGuest(ChestType::normal, 1), rewards);
            other.FirstOpenNormalChest = false;
            draws = kDraws - 1;
        }
        AdPointsController::Instance().TriggerAdPoint(EAdPointType::BoxOpened);
    }
    for (int i = 0; i < draws; ++i) {
        FilterOrnaments(weights, rewards);
        const int id = UIHelp::RandomIndex(kDefaultChest, weights);
        AddReward(id, rewards);
        auto row = EntityData_ChestCfgMgr::Instance().GetDataByID(id);
        hasGuest = hasGuest ||
                   (row != nullptr && row->RwdType == static_cast<int>(RewardType::SpecialGuest));
    }
    if (bSpecial && !hasGuest) {
        if (!rewards.empty()) {
            rewards.erase(rewards.begin());
        }
        AddReward(GetRewardGuest(), rewards);
    }
    return rewards;
}

void UIInvestLayer::SendRewards(const std::vector<RewardDropInfo>& iRewards) {
    for (const RewardDropInfo& reward : iRewards) {
        RewardController::SendReward(reward, "");
    }
}

void UIInvestLayer::OnClickChest(bool bSpecial) {
    std::vector<RewardDropInfo> rewards = DrawChest(bSpecial);
    SendRewards(rewards);
    auto data = std::make_shared<UIOpenChestLayerData>();
    data->Datas(std::move(rewards));
    data->Special(bSpecial);
    UIMgr::OpenPanel(UIOpenChestLayer::NAME, data, PanelLevel::Toast);
}

void UIInvestLayer::RedrawFragments() {
    OtherDataInfo& other = Game().otherInfo;
    other.FragmentLists.clear();
    for (int i = 0; i < kOfferSlots; ++i) {
        auto row = EntityData_ChestCfgMgr::Instance().GetDataByID(OpenAChest(ChestType::fragment));
        if (row == nullptr) {
            GameLog::Error(kClass, "RedrawFragments():no fragment chest row");
            continue;
        }
        if (row->RwdID > 0) {
            const int n = 1 + UIHelp::Random(std::max(1, row->Num));
            RewardDropInfo reward;
            GenReward(reward, row->RwdID, row->RwdType, n, std::string("1"), false);
            other.FragmentLists.push_back(std::move(reward));
        }
    }
}

std::string UIInvestLayer::RefreshTimeText(long long iNow) {
    const long long left = std::max(0LL, TimeUtil::GetTodayZero() + 86400 - iNow);
    return TimeUtil::GetTimeFormatH(left);
}

void UIInvestLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    EventListenerManager::Instance().AddEventListener(ListenerType::OnShopFragmentUpdate, this,
                                                      [this] { UpdateFragmentListUI(); });
    engine::Animator* animator = root.GetComponent<engine::Animator>();
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_close"),
                       [this, animator] { CloseAfterClip(animator, "UI_CommonOut"); });
    for (int id = 1001; id <= 1006; ++id) {
        UIHelp::OnBtnClick(
            BindChild<engine::ui::Button>(root, Format("img_box/layer_gems/btn_gem_{0}", id)),
            [this, id] { OnClickInvest(id); });
        // The price on the pack is its product's, as the store charges it.
        const ProductInfo* product =
            ProductManager::Instance().GetProductInfoById(std::to_string(id));
        engine::ui::Text* price = BindChild<engine::ui::Text>(
            root, Format("img_box/layer_gems/btn_gem_{0}/txt_price", id));
        if (product != nullptr && price != nullptr) {
            price->SetText(Format("${0}", product->product_price));
        }
    }
    if (engine::GameObject* outfit = BindChildObject(root, "img_box/layer_outfit")) {
        outfit->SetActive(false);  // the outfit product is not offered
    }
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/layer_chest/btn_special"),
                       [this] { OnClickSpecialChest(); });
    if (engine::GameObject* normal = BindChildObject(root, "img_box/layer_chest/NormalChest")) {
        _normalChest = normal->GetComponent<NormalChest>();
        UIHelp::OnBtnClick(
            BindChild<engine::ui::Button>(root, "img_box/layer_chest/NormalChest/btn_adFree"),
            [this] { OnClickNormalChest(); });
    }
    if (_normalChest != nullptr) {
        _normalChest->UpdateUI();
    }
    txt_refreshTime = BindChild<engine::ui::Text>(root, "img_box/layer_pieces/txt_refreshTime");
    txt_refreshCount = BindChild<engine::ui::Text>(root, "img_box/layer_pieces/txt_refreshCount");
    btn_refresh = BindChild<engine::ui::Button>(root, "img_box/layer_pieces/btn_refresh");
    layer_collection = BindChildObject(root, "img_box/layer_pieces/layer_collection");
    UIHelp::OnBtnClick(btn_refresh, [this] { OnClickRefresh(); });

    OtherDataInfo& other = Game().otherInfo;
    const long long now = TimeUtil::GetTimeStamp();
    if (!TimeUtil::isOneDay(other.FragmentRefreshTime, now)) {
        other.FragmentRefreshCount = ConstValue::FRAGMENT_REFRESH_COUNT;
        other.FragmentRefreshTime = static_cast<int>(now);
        RedrawFragments();
    } else if (other.FragmentLists.size() > static_cast<std::size_t>(kOfferSlots)) {
        // A saved list longer than the slots keeps its first three offers.
        GameLog::Error(kClass, Format("InitUI():{0} saved piece offers, keeping {1}",
                                      other.FragmentLists.size(), kOfferSlots));
        other.FragmentLists.resize(kOfferSlots);
    }
    other.FragmentRefreshCount =
        std::clamp(other.FragmentRefreshCount, 0, ConstValue::FRAGMENT_REFRESH_COUNT);
    UpdateFragmentListUI();
    ShowRefreshCount();
}

void UIInvestLayer::Update() {
    if (txt_refreshTime != nullptr) {
        txt_refreshTime->SetText(RefreshTimeText(TimeUtil::GetTimeStamp()));
    }
}

void UIInvestLayer::OnDestroy() {
    Panel::OnDestroy();
}

void UIInvestLayer::ShowRefreshCount() {
    const int count = std::max(0, Game().otherInfo.FragmentRefreshCount);
    if (txt_refreshCount != nullptr) {
        txt_refreshCount->SetText(Format("{0}/{1}", count, ConstValue::FRAGMENT_REFRESH_COUNT));
    }
    if (btn_refresh != nullptr) {
        btn_refresh->SetInteractable(count > 0);
    }
}

void UIInvestLayer::OnClickRefresh() {
    OtherDataInfo& other = Game().otherInfo;
    if (other.FragmentRefreshCount <= 0) {
        return;
    }
    other.FragmentRefreshCount -= 1;
    ShowRefreshCount();
    RedrawFragments();
    UpdateFragmentListUI();
}

void UIInvestLayer::UpdateFragmentListUI() {
    if (layer_collection == nullptr) {
        return;
    }
    const auto& offers = Game().otherInfo.FragmentLists;
    engine::Transform& slots = layer_collection->GetTransform();
    for (std::size_t i = 0; i < slots.ChildCount(); ++i) {
        engine::GameObject& slot = slots.GetChild(i)->GetGameObject();
        // A slot without an offer (a row without item, a short saved list) is hidden.
        slot.SetActive(i < offers.size());
        if (i >= offers.size()) {
            continue;
        }
        const RewardDropInfo& offer = offers[i];
        if (engine::Transform* name = slot.GetTransform().Find("txt_name")) {
            SetText(&name->GetGameObject(), Localization::Instance().Get(OfferNameKey(offer)));
        }
        if (engine::Transform* num = slot.GetTransform().Find("txt_num")) {
            SetText(&num->GetGameObject(), Format("x{0}", offer.num));
        }
        if (auto* row = slot.GetComponent<InvestCollectionItem>()) {
            row->InitContent(offer, static_cast<int>(i));
        }
    }
}

void UIInvestLayer::OnClickInvest(int iType) {
    Buy(iType, true);
}

void UIInvestLayer::OnClickSkinPcg(int iType) {
    Buy(iType, false);
}

// A gem pack raises the gem effect on success; the outfit hides its offer again.
void UIInvestLayer::Buy(int iType, bool iGemPack) {
    const std::string id = std::to_string(iType);
    const ProductInfo* product = ProductManager::Instance().GetProductInfoById(id);
    if (product == nullptr) {
        GameLog::Error(kClass, Format(iGemPack ? "OnClickInvest():no product {0}"
                                               : "OnClickSkinPcg():no product {0}",
                                      id));
        return;
    }
    const std::string price = product->product_price;
    engine::Handle<engine::GameObject> self(GetGameObject());
    UIHelp::Purchase(
        product->product_id, product->product_price, product->product_name,
        [price, self, iGemPack](const std::string&) {
            UIHelp::ShowTip(PopTipsType::PaymentSuccess);
            if (iGemPack) {
                EventListenerManager::Instance().Trigger(ListenerType::OnTopLayerGemChangeEff,
                                                         {std::string(NAME)});
            } else if (engine::GameObject* go = self.Get()) {
                if (engine::Transform* outfit = go->GetTransform().Find("img_box/layer_outfit")) {
                    outfit->GetGameObject().SetActive(false);
                }
            }
            QelSdk::logEvent("payment_success", TypeEvent(price));
        },
        [](const std::string&) { UIHelp::ShowTip(PopTipsType::PaymentFailed); });
    QelSdk::logEvent("iap_shop_item_click", TypeEvent(id));
}

void UIInvestLayer::OnClickNormalChest() {
    QelSdk::logEvent("iap_normal_chest_click");
    OtherDataInfo& other = Game().otherInfo;
    if (other.NormalChestCount <= 0) {
        UIHelp::ShowTip(PopTipsType::Tomorrow);
        return;
    }
    if (other.NormalChestWaitTime > 0 || _videoPending) {
        return;
    }
    _videoPending = true;
    engine::Handle<engine::GameObject> self(GetGameObject());
    UIHelp::WatchVideoAD("normal_chest", [self](bool iOk) {
        engine::GameObject* go = self.Get();
        UIInvestLayer* panel = go != nullptr ? go->GetComponent<UIInvestLayer>() : nullptr;
        if (panel != nullptr) {
            panel->_videoPending = false;
        }
        if (!iOk) {
            return;
        }
        OtherDataInfo& o = Game().otherInfo;
        if (o.NormalChestCount <= 0) {
            return;  // the day's chests went while the video played
        }
        OnClickChest(false);
        o.NormalChestCount -= 1;
        o.NormalChestWaitTime = ConstValue::NORMAL_CHEST_WAIT_TIME;
        if (panel != nullptr && panel->_normalChest != nullptr) {
            panel->_normalChest->UpdateUI();
        }
        QelSdk::logEvent("iap_normal_chest_click_pay_success");
    });
}

void UIInvestLayer::OnClickSpecialChest() {
    QelSdk::logEvent("iap_epic_chest_click");
    UIHelp::CostGem("special_chest", kSpecialChestGems, [](bool iOk) {
        if (!iOk) {
            return;
        }
        OnClickChest(true);
        QelSdk::logEvent("iap_epic_chest_click_pay_success");
    });
}

}  // namespace hx
