/*
 * Holds the fixed product table and turns a product into rewards in the player's save. A confirmed
 * payment comes in by its sku, is looked up in the table, granted and then logged; a restore takes
 * a narrower path that reapplies only lasting effects. Features can add their own grant per
 * product id, which runs after the table's rewards. The changes are made in memory here;
 * QelSdk::HandlePaid() writes the save afterwards.
 */
#include "platform/ProductManager.h"

#include <algorithm>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/RewardDropInfo.h"
#include "economy/RewardController.h"
#include "platform/QelSdk.h"

namespace hx {

std::unique_ptr<ProductManager> ProductManager::instance_;

namespace {

// Builds one table row. A null iOff or iGems becomes an empty text, because a std::string must not
// be assigned a null pointer; an empty gems text later means that no gem reward is sent.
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

// Drops the table and the registered grants with it. References and ProductInfo pointers taken
// earlier dangle afterwards, and the next Instance() starts with no grants registered.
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
        // One farmer, one fisher and one tourist each, all of them guests of the shipped guest
        // table (a card of a guest without a row grants nothing): rare ones in the novice pack,
        // legendary ones in the legendary pack.
        Make("3001", "Novice islanders pack", "0.99", "80%", ProductType::Novice_Package, "30",
             {{5002, "1"}, {6002, "1"}, {7002, "1"}}),
        Make("3002", "Legendary pack", "9.99", "30%", ProductType::Novice_Package, "100",
             {{5006, "1"}, {6006, "1"}, {7006, "1"}}),
        Make("4001", "Underground World Event Pack", "2.99", nullptr,
             ProductType::UnderGround_Event_Package),
        Make("5001", "Time limited offer - epic collection", "0.99", nullptr,
             ProductType::Collection_Package),
        Make("5002", "Time Limited Offer", "9.99", nullptr, ProductType::Collection_Package),
        Make("5003", "Time Limited Offer", "9.99", nullptr, ProductType::Collection_Package),
    };
    // emplace keeps the first row of an id, so a second row with the same id would be ignored
    // without a message.
    for (const ProductInfo& product : products) {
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
        // Product types not listed above count as repeatable. A new type sold once has to be added
        // there, or QelSdk::pay() will not hold back a second order of it.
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
    // Points into productDic; it stays valid while that entry and this instance exist.
    return &found->second;
}

// Collects the table's rewards into one list, sends it, then runs the registered grant, records
// the purchase and raises the events. "2002" gives two entries, 150 gems and skin 1001; "4001"
// gives none and relies on its registered grant.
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
        // A product with neither rewards nor a grant is reported, yet still recorded as bought
        // below. NO_AD is exempt because its effect is the flag set further down.
        W("SendProductReward(): no grant is registered for {0}", iProductInfo.product_id);
    }
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    // Added on each grant without a check, so a gem pack bought twice is listed twice.
    // RestoreProduct() does check.
    player.PurchaseRecord.push_back(iProductInfo.product_id);
    if (iProductInfo.product_type == ProductType::Novice_Package) {
        EventListenerManager::Instance().Trigger(ListenerType::OnNovicePurchaseSuccess);
    }
    if (iProductInfo.product_type == ProductType::NO_AD) {
        // The flag is set before the event, so that listeners already see it.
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
    // The first event carries the product id as its type, the second only the price. Both come
    // after the grant and are skipped for an unknown product.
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
    // For "2002" just the skin is sent again; its 150 gems are left out, since they may have been
    // spent already.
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
    // Looks for the data without requiring it: before a save exists the answer is false.
    const GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return false;
    }
    const auto& record = data->playerInfo.PurchaseRecord;
    return std::find(record.begin(), record.end(), iProductId) != record.end();
}

}  // namespace hx
