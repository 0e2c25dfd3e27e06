#include "platform/ProductManager.h"

#include <algorithm>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/ProductList.h"
#include "data/save/RewardDropInfo.h"
#include "economy/RewardController.h"
#include "platform/QelSdk.h"

namespace hx {

std::unique_ptr<ProductManager> ProductManager::instance_;

ProductManager& ProductManager::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<ProductManager>();
    }
    return *instance_;
}

void ProductManager::ResetInstance() {
    instance_.reset();
}

ProductManager::ProductManager() {
    for (const ProductInfo& product : ShippedProducts()) {
        productDic.emplace(product.product_id, product);
    }
}

bool ProductManager::IsOneOff(const std::string& iProductId) const {
    const auto found = productDic.find(iProductId);
    if (found == productDic.end()) {
        return false;
    }
    switch (found->second.product_type) {
        case ProductType::NO_AD:
        case ProductType::Novice_Package:
        case ProductType::UnderGround_Event_Package:
        case ProductType::Collection_Package:
            return true;
        default:
            return false;
    }
}

const ProductInfo* ProductManager::GetProductInfoById(const std::string& iProductId) {
    auto found = productDic.find(iProductId);
    if (found == productDic.end()) {
        I("获取不到商品Id : {0}", iProductId);
        return nullptr;
    }
    return &found->second;
}

void ProductManager::SendProductReward(const ProductInfo& iProductInfo) {
    std::vector<RewardDropInfo> rewards;
    const RewardInfo& reward = iProductInfo.product_reward;
    if (!reward.gems.empty()) {
        RewardDropInfo gems;
        gems.type = RewardType::Gem;
        gems.num = reward.gems;
        rewards.push_back(gems);
    }
    for (const auto& [guestId, count] : reward.guests) {
        RewardDropInfo guest;
        guest.type = RewardType::SpecialGuest;
        guest.entity_id = guestId;
        guest.num = count;
        rewards.push_back(guest);
    }
    for (int skin : reward.skins) {
        RewardDropInfo item;
        item.type = RewardType::Skin;
        item.entity_id = skin;
        item.num = "1";
        rewards.push_back(item);
    }
    RewardController::SendRewards(rewards);
    if (auto grant = _grants.find(iProductInfo.product_id); grant != _grants.end()) {
        grant->second(iProductInfo);
    } else if (rewards.empty() && iProductInfo.product_type != ProductType::NO_AD) {
        W("SendProductReward(): no grant is registered for {0}", iProductInfo.product_id);
    }
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    player.PurchaseRecord.push_back(iProductInfo.product_id);
    if (iProductInfo.product_type == ProductType::Novice_Package) {
        EventListenerManager::Instance().Trigger(ListenerType::OnNovicePurchaseSuccess);
    }
    if (iProductInfo.product_type == ProductType::NO_AD) {
        player.NoMoreAds = true;
        EventListenerManager::Instance().Trigger(ListenerType::OnRemoveAdSuccess);
    }
}

bool ProductManager::SendProductReward(const QelPayResultInfo& iInfo) {
    const ProductInfo* product = GetProductInfoById(iInfo.sku);
    if (product == nullptr) {
        return false;
    }
    SendProductReward(*product);
    QelSdkEvent item;
    item.type = product->product_id;
    QelSdk::logEvent("ap_shop_item_pay_success", item);
    QelSdkEvent purchase;
    purchase.price = product->product_price;
    QelSdk::logEvent("purchase", purchase);
    return true;
}

void ProductManager::RestoreProduct(const std::string& iProductId) {
    const ProductInfo* product = GetProductInfoById(iProductId);
    if (product == nullptr) {
        return;
    }
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    if (!isProductPurchased(iProductId)) {
        player.PurchaseRecord.push_back(iProductId);
    }
    if (!product->product_reward.skins.empty()) {
        std::vector<RewardDropInfo> skins;
        for (int skin : product->product_reward.skins) {
            RewardDropInfo item;
            item.type = RewardType::Skin;
            item.entity_id = skin;
            item.num = "1";
            skins.push_back(item);
        }
        RewardController::SendRewards(skins);
    }
    if (product->product_type == ProductType::NO_AD) {
        player.NoMoreAds = true;
        EventListenerManager::Instance().Trigger(ListenerType::OnRemoveAdSuccess);
    }
    I("RestoreProduct(): {0} restored", iProductId);
}

void ProductManager::RegisterProductGrant(const std::string& iProductId, ProductGrant iGrant) {
    _grants[iProductId] = std::move(iGrant);
}

bool ProductManager::isProductPurchased(const std::string& iProductId) const {
    const GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return false;
    }
    const auto& record = data->playerInfo.PurchaseRecord;
    return std::find(record.begin(), record.end(), iProductId) != record.end();
}

}  // namespace hx
