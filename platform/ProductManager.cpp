#include "platform/ProductManager.h"

#include <algorithm>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/RewardDropInfo.h"
#include "economy/RewardController.h"

namespace hx {

std::unique_ptr<ProductManager> ProductManager::instance_;

namespace {

ProductInfo Make(const char* iId, const char* iName, const char* iPrice, const char* iOff,
                 ProductType iType, const char* iGems = nullptr,
                 std::map<int, std::string> iGuests = {}, std::vector<int> iSkins = {}) {
    ProductInfo info;
    info.product_id = iId;
    info.product_name = iName;
    info.product_price = iPrice;
    info.product_off = iOff != nullptr ? iOff : "";
    info.product_type = iType;
    info.product_reward.gems = iGems != nullptr ? iGems : "";
    info.product_reward.guests = std::move(iGuests);
    info.product_reward.skins = std::move(iSkins);
    return info;
}

}  // namespace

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
    const ProductInfo products[] = {
        Make("1001", "Gems x30", "0.99", nullptr, ProductType::Gems_Store, "30"),
        Make("1002", "Gems x180", "4.99", nullptr, ProductType::Gems_Store, "180"),
        Make("1003", "Gems x420", "11.99", nullptr, ProductType::Gems_Store, "420"),
        Make("1004", "Gems x960", "19.99", nullptr, ProductType::Gems_Store, "960"),
        Make("1005", "Gems x2550", "49.99", nullptr, ProductType::Gems_Store, "2550"),
        Make("1006", "Gems x5700", "99.99", nullptr, ProductType::Gems_Store, "5700"),
        Make("2001", "NoMoreAds", "9.99", nullptr, ProductType::NO_AD),
        Make("2002", "Pirate outfit", "4.99", nullptr, ProductType::Skin_Package, "150", {},
             {1001}),
        Make("3001", "Novice islanders pack", "0.99", "80%", ProductType::Novice_Package, "30",
             {{5007, "1"}, {6007, "1"}, {7002, "1"}}),
        Make("3002", "Legendary pack", "9.99", "30%", ProductType::Novice_Package, "100",
             {{5008, "1"}, {6010, "1"}, {7008, "1"}}),
        Make("4001", "Underground World Event Pack", "2.99", nullptr,
             ProductType::UnderGround_Event_Package),
        Make("5001", "Time limited offer - epic collection", "0.99", nullptr,
             ProductType::Collection_Package),
        Make("5002", "Time Limited Offer", "9.99", nullptr, ProductType::Collection_Package),
        Make("5003", "Time Limited Offer", "9.99", nullptr, ProductType::Collection_Package),
    };
    for (const ProductInfo& product : products) {
        productDic.emplace(product.product_id, product);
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

bool ProductManager::isProductPurchased(const std::string& iProductId) const {
    const GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return false;
    }
    const auto& record = data->playerInfo.PurchaseRecord;
    return std::find(record.begin(), record.end(), iProductId) != record.end();
}

}  // namespace hx
