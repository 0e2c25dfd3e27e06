// The game's built-in table of store products, and the grant of a product once its payment is
// confirmed (or when the game server hands it out as a forced reward at login).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/ClassExtension.h"
#include "data/save/ProductInfo.h"
#include "platform/QelSdkRecords.h"

namespace hx {

class ProductManager : public ClassExtension {
  public:
    static ProductManager& Instance();
    static void ResetInstance();
    ProductManager();

    std::map<std::string, ProductInfo> productDic;

    // The product, or nullptr with the log line "获取不到商品Id : <id>".
    const ProductInfo* GetProductInfoById(const std::string& iProductId);
    // Grants the product's gems, guests and skins, records the purchase and raises the
    // product type's bus event (no analytics).
    void SendProductReward(const ProductInfo& iProductInfo);
    // The grant after a confirmed store payment: the product of info.sku is granted and the
    // payment logged ("ap_shop_item_pay_success", "purchase"); false for an unknown product.
    bool SendProductReward(const QelPayResultInfo& iInfo);
    // A restored purchase: only what a product keeps for good is applied again (the no-ads
    // flag, a skin; never gems or guest cards); recorded once.
    void RestoreProduct(const std::string& iProductId);
    // A feature that sells what this table does not grant itself (event and collection packs)
    // registers the grant at start, so a payment landing after its panel closed, or after a
    // restart, still grants. One grant per product id; a later one replaces it.
    using ProductGrant = std::function<void(const ProductInfo&)>;
    void RegisterProductGrant(const std::string& iProductId, ProductGrant iGrant);
    bool isProductPurchased(const std::string& iProductId) const;
    // A product bought once for good (no ads, the starter packs, the event and collection
    // packs): a second order while one is open would charge for nothing. Gem packs and the
    // outfit (which also brings gems) can be bought again; an unknown id is not one-off.
    bool IsOneOff(const std::string& iProductId) const;

  private:
    static std::unique_ptr<ProductManager> instance_;
    std::map<std::string, ProductGrant> _grants;
};

}  // namespace hx
